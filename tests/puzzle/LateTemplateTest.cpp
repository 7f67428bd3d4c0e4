// Copies whose template arrives late: a hint marker that comes after its
// hint was cleared, and the tutorial hand asked for twice before it came.
#include <string>

#include "screens/VandrelGuideGUI.h"
#include "tests/support/GameSession.h"

namespace {

using game_test::GameSession;

class LateTemplateTest : public GameSession {
protected:
    // Takes a template out of the store as if it had not loaded yet.
    eng::Template Withhold(const std::string& name) {
        eng::Template tmpl = elements->elementBaseArray.at(name);
        elements->elementBaseArray.erase(name);
        return tmpl;
    }
    // The template arrives now, as the last entry of the list would.
    void Arrive(const eng::Template& tmpl) {
        elements->OnTemplate(static_cast<int>(elements->elementNameList.size()) - 1, tmpl);
    }
    std::size_t Pooled(const std::string& name) { return elements->elementPoolArray[name].size(); }
};

TEST_F(LateTemplateTest, AHintMarkerArrivingAfterItsHintWasClearedGoesBackToThePool) {
    Play({"SIZE 3/1", "12 11 20"});
    eng::Template tmpl = Withhold("tip_node");
    map->CreateTipNode(0, 0, 2, 0);
    EXPECT_FALSE(map->TipNode) << "its template is not in yet";
    map->ClearTipNode();
    const std::size_t pooled = Pooled("tip_node");
    Arrive(tmpl);
    EXPECT_FALSE(map->TipNode) << "the late copy marks no step";
    ASSERT_EQ(Pooled("tip_node"), pooled + 1);
    EXPECT_FALSE(elements->elementPoolArray["tip_node"].back()->ActiveSelf());

    // Not cleared: the copy that arrives is the marker, on the hinted cell.
    elements->elementBaseArray.erase("tip_node");
    map->CreateTipNode(0, 0, 2, 0);
    Arrive(tmpl);
    ASSERT_TRUE(map->TipNode);
    EXPECT_EQ(map->TipNode->Parent(), map->tipParent.Get());
    EXPECT_EQ(map->TipNode->LocalPosition(), map->GetPosByCR(0, 0));
}

TEST_F(LateTemplateTest, ASecondHandRequestBeforeTheHandCameMakesOneHandPointingAtTheLatestStep) {
    Play({"SIZE 5/2", "12 11 20 10 10", "10 10 12 11 20"});
    VandrelGuideGUI::Hand = eng::NodeRef();
    eng::Template tmpl = Withhold("GuideTipHand");
    VandrelGuideGUI::DoTip(0, 0, 2, 0);
    VandrelGuideGUI::DoTip(2, 1, 4, 1);
    ASSERT_EQ(elements->workCallback["GuideTipHand"].size(), 1u) << "one copy asked for";
    Arrive(tmpl);
    ASSERT_TRUE(VandrelGuideGUI::Hand);
    eng::NodeRef hand = VandrelGuideGUI::Hand;
    StepFor(0.4f);
    EXPECT_TRUE(hand->ActiveSelf());
    EXPECT_EQ(hand->LocalPosition(), map->GetPosByCR(2, 1)) << "shown at the latest step's start";
    StepFor(0.6f);
    EXPECT_NEAR(hand->LocalPosition().x, map->GetPosByCR(4, 1).x, 1e-3f) << "slid to the latest step's target";
    EXPECT_NEAR(hand->LocalPosition().z, map->GetPosByCR(4, 1).z, 1e-3f);
    // Asked again with the hand there: the same hand, no new copy.
    VandrelGuideGUI::DoTip(0, 0, 2, 0);
    EXPECT_EQ(VandrelGuideGUI::Hand, hand);
    EXPECT_TRUE(elements->workCallback["GuideTipHand"].empty());
    StepFor(0.4f);
    EXPECT_EQ(hand->LocalPosition(), map->GetPosByCR(0, 0));
    VandrelGuideGUI::Hand = eng::NodeRef();
}

}  // namespace
