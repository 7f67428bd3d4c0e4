// The game played as a player plays it: taps on buttons and swipes on the
// board at screen points, from the start screen through level 1 to level 2,
// and the tutorial's hand over the teaching levels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "puzzle/MapManager.h"
#include "screens/VandrelGuideGUI.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class PlayThroughTest : public ScreenFixture {
protected:
    // The screen point of the middle of a piece standing on cell (col, row)
    // (its collider's centre height).
    static eng::Vector2 CellPoint(int col, int row) {
        eng::Vector3 p = SC::GetC<MapManager>()->GetPosByCR(col, row);
        p.y += 0.4f;
        return ScreenOf(p);
    }
    // A swipe from cell (col, row) one cell's length in (dx, dy) on screen.
    static void SwipeCell(int col, int row, int dx, int dy) {
        eng::Vector2 from = CellPoint(col, row);
        eng::Vector2 next = CellPoint(col + dx, row + dy);
        Swipe(from, next);
    }
    static bool HandShown() { return VandrelGuideGUI::Hand && VandrelGuideGUI::Hand->ActiveInHierarchy(); }
};

TEST_F(PlayThroughTest, FromTheStartScreenThroughLevelOneToLevelTwo) {
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GameGUI"));
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "1");
    // Level 1: the person on (1, 0) jumps the obstacle on (1, 1) to the home
    // on (1, 2).
    StepSeconds(0.5f);  // a player's first look at the board
    EXPECT_FALSE(eng::UI::IsPointerOverWidget(CellPoint(1, 0))) << "the board takes this touch";
    SwipeCell(1, 0, 0, 1);
    Settle();
    // Won: the buttons are hidden from the win until the next level starts.
    EXPECT_FALSE(Shown("GameGUI", "Btn"));
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "1");
    WaitFor("GameOverGUI", 3.5f);
    ASSERT_TRUE(Gui()->GUIIsShow("GameOverGUI")) << ::testing::PrintToString(log.Texts());
    EXPECT_FALSE(Gui()->GUIIsShow("GameGUI"));
    std::string reward = TextAt("GameOverGUI", "Info/AddGold/Text");
    EXPECT_NE(reward, "0");
    Click("GameOverGUI", "Btn/NextBtn");
    WaitFor("GameGUI", 2.0f);
    ASSERT_TRUE(Gui()->GUIIsShow("GameGUI"));
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "2");
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "0");
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), reward);
    EXPECT_TRUE(Shown("GameGUI", "Btn"));
}

TEST_F(PlayThroughTest, TheHandCyclesEveryOneAndAHalfSecondsFromThePieceToItsTarget) {
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GuideGUI"));
    // Wait for the hand's first showing; from then on the cycle is fixed.
    for (int i = 0; i < 120 && !HandShown(); ++i) Step();
    ASSERT_TRUE(HandShown()) << ::testing::PrintToString(log.Texts());
    eng::Node* hand = VandrelGuideGUI::Hand.Get();
    EXPECT_EQ(hand->Parent(), eng::Scene::Find("GameParent"));
    eng::Vector3 start = SC::GetC<MapManager>()->GetPosByCR(1, 0);
    eng::Vector3 end = SC::GetC<MapManager>()->GetPosByCR(1, 2);
    float shownAt = eng::Time::time;
    struct Sample {
        float at;  // seconds after the hand showed
        bool shown;
        const eng::Vector3* pos;  // null: anywhere on the way
    };
    const Sample samples[] = {
        {0.10f, true, &start},  {0.18f, true, &start}, {0.45f, true, nullptr}, {0.75f, true, &end},
        {1.15f, true, &end},    {1.25f, false, nullptr}, {1.45f, false, nullptr}, {1.55f, true, &start},
        {2.25f, true, &end},    {2.75f, false, nullptr},
    };
    for (const Sample& s : samples) {
        while (eng::Time::time - shownAt < s.at) Step();
        SCOPED_TRACE(s.at);
        EXPECT_EQ(hand->ActiveSelf(), s.shown);
        if (s.pos) {
            EXPECT_NEAR(hand->LocalPosition().x, s.pos->x, 1e-3);
            EXPECT_NEAR(hand->LocalPosition().z, s.pos->z, 1e-3);
        }
    }
}

TEST_F(PlayThroughTest, ARefusedMoveLeavesTheHandRunningAStartedMoveHidesIt) {
    Click("StartGUI", "Btn/StartBtn");
    for (int i = 0; i < 120 && !HandShown(); ++i) Step();
    ASSERT_TRUE(HandShown());
    // To the left of the person is an empty cell: nothing to jump over.
    SwipeCell(1, 0, -1, 0);
    StepSeconds(0.5f);
    EXPECT_TRUE(Gui()->GUIIsShow("GuideGUI"));
    ASSERT_TRUE(VandrelGuideGUI::handSequence);
    EXPECT_TRUE(VandrelGuideGUI::handSequence->IsActive());
    StepSeconds(1.5f);
    EXPECT_TRUE(HandShown());
    // The solution's move, through the guide screen: it takes no touches.
    EXPECT_FALSE(eng::UI::IsPointerOverWidget(CellPoint(1, 0)));
    eng::Vector2 from = CellPoint(1, 0), to = CellPoint(1, 1);
    eng::Input::InjectPointerDown(from.x, from.y);
    Step();
    eng::Input::InjectPointerMove(to.x, to.y);
    Step();
    eng::Input::InjectPointerUp(to.x, to.y);
    Step();
    EXPECT_FALSE(Gui()->GUIIsShow("GuideGUI"));
    EXPECT_FALSE(HandShown());
    Settle();
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "1");
}

TEST_F(PlayThroughTest, AnUndoDoesNotBringTheHandBackTheNextMovePointsAtTheStepAfterIt) {
    // Level 3 teaches in two steps: (0, 0) over (1, 0) to (2, 0), then
    // (1, 0) over (2, 0) to (3, 0).
    Role()->SetRoleData("Level", 2);
    RestartProgram();
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GuideGUI"));
    StepSeconds(0.5f);
    auto* map = SC::GetC<MapManager>();
    auto handNear = [&](int col, int row) {
        eng::Vector3 at = map->GetPosByCR(col, row);
        eng::Vector3 hand = VandrelGuideGUI::Hand->LocalPosition();
        return std::abs(hand.x - at.x) < 1e-3f && std::abs(hand.z - at.z) < 1e-3f;
    };
    // Each cycle shows the hand on the piece to move: look just after.
    auto cycleStart = [&] {
        for (int i = 0; i < 120 && HandShown(); ++i) Step();
        for (int i = 0; i < 120 && !HandShown(); ++i) Step();
        Step(3);
    };
    cycleStart();
    EXPECT_TRUE(handNear(0, 0));
    SwipeCell(0, 0, 1, 0);
    Settle();
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "1");
    ASSERT_TRUE(Gui()->GUIIsShow("GuideGUI"));
    StepSeconds(1.5f);
    cycleStart();
    EXPECT_TRUE(handNear(1, 0));
    // Undo: the move back hides the guide, and nothing shows it again.
    Click("GameGUI", "Btn/RevokeBtn");
    Settle();
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "0");
    EXPECT_FALSE(Gui()->GUIIsShow("GuideGUI"));
    StepSeconds(2.0f);
    EXPECT_FALSE(HandShown());
    // The solution's first move again: the hand points at the second step.
    SwipeCell(0, 0, 1, 0);
    Settle();
    ASSERT_TRUE(Gui()->GUIIsShow("GuideGUI"));
    StepSeconds(1.5f);
    cycleStart();
    EXPECT_TRUE(handNear(1, 0));
}

}  // namespace
