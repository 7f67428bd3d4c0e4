// The screen manager: start-up, loading screens from their archives,
// showing and hiding, the history, drawing order and the adaption scripts.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/GameTypeManager.h"
#include "framework/ResourceManager.h"
#include "screens/AdaptionBG.h"
#include "screens/AdaptionCamera.h"
#include "screens/AdaptionHeight.h"
#include "screens/BaseGUI.h"
#include "screens/GUIManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

// A screen script named like the game screen's, so GetCommonScript finds it.
class VandrelGameGUI : public BaseGUI {};
// Registered under the same string a template lists as a component "type", so loading such a
// template can create this class. It runs before the tests start, and the result is kept so that a
// test can assert it.
const bool kRegistered = eng::ComponentRegistry::Register<VandrelGameGUI>("VandrelGameGUI");

// Each test builds a small scene, writes made-up screen archives and then steps frames by hand,
// which lets it tell what happens inside a call from what happens on a later frame.
class GUIManagerTest : public StartupFixture {
protected:
    // The screen size is global state that outlives a test. Several tests change it, so it goes
    // back to 720 × 1280 here or the next test would start with the wrong shape.
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        StartupFixture::TearDown();
    }

    // A scene with "Canvas", the loader and the services a screen load needs.
    GUIManager* Start(bool withCanvas = true) {
        // The canvas must exist before the manager is initialised, because that is when GUIParent
        // is looked up or made beneath it.
        if (withCanvas) eng::Node::Create("Canvas");
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<GameTypeManager>();
        // The game type is the prefix of the short names: ShowGUI("StartGUI") works on
        // "VandrelStartGUI", while the Base calls take the name as it stands.
        SC::GetC<GameTypeManager>()->SetGameType("Vandrel");
        SC::InitClass<GUIManager>();
        return SC::GetC<GUIManager>();
    }
    // Writes an archive with a single template. The file name is lower-cased but the template
    // keeps its case: "VandrelGameGUI" gives vandrelgamegui.bundle holding
    // {"name":"VandrelGameGUI"}. A body adds further JSON members and must begin with a comma.
    void Screen(const std::string& fullName, const std::string& body = "") {
        std::string lower = fullName;
        // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
        // char first.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        WriteRaw("sources/prefab/gui/" + lower + ".bundle", R"({"name":")" + fullName + "\"" + body + "}");
    }
    // The callback holds a reference to the counter and a pointer to the node reference. Both must
    // outlive it, and it may run frames later, so tests step the load to its end while those
    // locals are in scope.
    GUICallback Count(int& calls, eng::NodeRef* got = nullptr) {
        return GUICallback::From([&calls, got](eng::NodeRef node) {
            ++calls;
            if (got) *got = node;
        });
    }
};

TEST_F(GUIManagerTest, InitMakesGUIParentAndReadsTheSizes) {
    eng::Screen::SetSize(1080, 2340);
    eng::Node* canvas = eng::Node::Create("Canvas");
    // Deliberately not the default 720 × 1280, so the checks below can pass only if the scaler was
    // read.
    canvas->AddComponent<eng::CanvasScaler>()->referenceResolution = {750, 1334};
    SC::InitClass<GUIManager>();
    auto* gui = SC::GetC<GUIManager>();
    eng::Node* parent = eng::Scene::Find("Canvas/GUIParent");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->Layer(), 5);
    EXPECT_EQ(gui->GetCommonNodeBase("GUIParent"), parent);
    EXPECT_FLOAT_EQ(gui->screenWidth, 1080);
    EXPECT_FLOAT_EQ(gui->screenHeight, 2340);
    EXPECT_FLOAT_EQ(gui->mDesignSize.first, 750);
    EXPECT_FLOAT_EQ(gui->mDesignSize.second, 1334);
}

TEST_F(GUIManagerTest, AnExistingGUIParentIsKept) {
    eng::Node* canvas = eng::Node::Create("Canvas");
    eng::Node* parent = eng::Node::Create("GUIParent", canvas);
    SC::InitClass<GUIManager>();
    EXPECT_EQ(canvas->ChildCount(), 1u);
    EXPECT_EQ(SC::GetC<GUIManager>()->GetCommonNodeBase("GUIParent"), parent);
    EXPECT_FLOAT_EQ(SC::GetC<GUIManager>()->mDesignSize.first, 720);  // no scaler: the default
}

TEST_F(GUIManagerTest, TheFirstShowLoadsOnALaterFrameAndLaterShowsCallBackAtOnce) {
    auto* gui = Start();
    // The odd position and the zero scale are there to be overwritten: the checks below show that
    // loading puts the screen at the origin with scale 1.
    Screen("VandrelStartGUI", R"(,"position":[5,5,0],"scale":[0,0,0])");
    int calls = 0;
    eng::NodeRef got;
    gui->ShowGUI("StartGUI", Count(calls, &got));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(gui->IsGUIShow("StartGUI"));
    // The mark is set when the load is requested, not when it ends.
    EXPECT_TRUE(gui->loadMarkDic["VandrelStartGUI"]);
    Step(2);
    ASSERT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Name(), "VandrelStartGUI");
    EXPECT_EQ(got->Parent(), eng::Scene::Find("Canvas/GUIParent"));
    EXPECT_EQ(got->LocalPosition(), eng::Vector3(0, 0, 0));
    EXPECT_EQ(got->LocalScale(), eng::Vector3(1, 1, 1));
    EXPECT_TRUE(got->ActiveSelf());
    EXPECT_EQ(gui->GetNode("StartGUI"), got);
    EXPECT_TRUE(gui->IsGUIShow("StartGUI"));
    EXPECT_TRUE(gui->GUIIsShow("StartGUI"));

    gui->HideGUI("StartGUI");
    EXPECT_FALSE(got->ActiveSelf());
    EXPECT_TRUE(gui->IsGUIHide("StartGUI"));
    // With true as the second argument the name is taken as complete and gets no prefix.
    EXPECT_FALSE(gui->GUIIsShow("VandrelStartGUI", true));

    gui->ShowGUI("StartGUI", Count(calls));
    EXPECT_EQ(calls, 2);  // before ShowGUI returned
    EXPECT_TRUE(got->ActiveSelf());
    // Shown, hidden and shown again, the name is in the list once, and the single child below
    // shows that the node was reused.
    EXPECT_EQ(gui->showGUIList, std::vector<std::string>{"VandrelStartGUI"});
    EXPECT_EQ(eng::Scene::Find("Canvas/GUIParent")->ChildCount(), 1u);
}

// No archive is written and no frame is stepped, so this also shows that the history is recorded
// at the request, whether or not the screen ever loads.
TEST_F(GUIManagerTest, TheHistoryKeepsEachNameOnceMostRecentLast) {
    auto* gui = Start();
    EXPECT_EQ(gui->GetLastGUI(), "");
    gui->ShowGUI("StartGUI");
    EXPECT_EQ(gui->GetLastGUI(), "");  // one entry: no answer
    gui->ShowGUI("GameGUI");
    gui->ShowGUI("StartGUI");
    // Start, Game, Start: the second Start moves the name to the end instead of adding it again.
    // GetLastGUI then answers the entry before the last.
    EXPECT_EQ(gui->history, (std::vector<std::string>{"VandrelGameGUI", "VandrelStartGUI"}));
    EXPECT_EQ(gui->GetLastGUI(), "VandrelGameGUI");
    gui->ShowGUIBase("LoadingGUI");
    EXPECT_EQ(gui->GetLastGUI(), "VandrelStartGUI");
}

TEST_F(GUIManagerTest, ARequestWhileTheTemplateLoadsWaitsForIt) {
    auto* gui = Start();
    Screen("VandrelGameGUI");
    int first = 0, second = 0;
    eng::NodeRef a, b;
    gui->ShowGUI("GameGUI", Count(first, &a));
    gui->ShowGUI("GameGUI", Count(second, &b));
    // The second request joins the first load instead of starting its own.
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Two empty references would also be equal, so the node is checked to exist as well.
    EXPECT_TRUE(a && a == b);
    EXPECT_EQ(eng::Scene::Find("Canvas/GUIParent")->ChildCount(), 1u);
}

TEST_F(GUIManagerTest, ATemplateThatFailedIsLoggedOnceAndLaterRequestsAnswerNothing) {
    auto* gui = Start();
    eng::LogCapture log;
    int calls = 0;
    gui->ShowGUI("GameOverGUI", Count(calls));
    Step(3);
    // The number of lines for one failure is not fixed here; it is remembered and compared after
    // the second request.
    std::size_t lines = log.Lines().size();
    EXPECT_GE(lines, 1u);
    gui->ShowGUI("GameOverGUI", Count(calls));
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    EXPECT_EQ(log.Lines().size(), lines);
    // The mark stays set after a failure. That is what tells a failed screen from one never asked
    // for, and no second fetch is started.
    EXPECT_TRUE(gui->loadMarkDic["VandrelGameOverGUI"]);
    EXPECT_FALSE(gui->GetNode("GameOverGUI"));
    EXPECT_FALSE(gui->IsGUIShow("GameOverGUI"));
}

TEST_F(GUIManagerTest, AnArchiveWithoutTheTemplateIsLoggedWithItsPath) {
    auto* gui = Start();
    // The archive itself loads, but the template in it has another name, so the failure comes from
    // the lookup and not from the fetch.
    WriteRaw("sources/prefab/gui/vandrelguidegui.bundle", R"({"name":"Other"})");
    eng::LogCapture log;
    int calls = 0;
    gui->ShowGUI("GuideGUI", Count(calls));
    Step(3);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "GUILoadAssetBundleError Sources/Prefab/GUI/VandrelGuideGUI.prefab"));
    gui->ShowGUI("GuideGUI", Count(calls));
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 1u);
    EXPECT_FALSE(gui->GetNode("GuideGUI"));
}

TEST_F(GUIManagerTest, StopLoadingGUISwitchesTheNodeOffButKeepsItInTheShownList) {
    auto* gui = Start();
    Screen("LoadingGUI");
    gui->ShowGUIBase("LoadingGUI");
    Step(2);
    gui->StopLoadingGUI();
    // The two questions differ: IsGUIShow goes by the shown list, GUIIsShow by whether the node is
    // active.
    EXPECT_TRUE(gui->IsGUIShow("LoadingGUI", true));
    EXPECT_FALSE(gui->GUIIsShow("LoadingGUI", true));
}

TEST_F(GUIManagerTest, AScreenCreatedLaterDrawsAboveOneShownAgain) {
    auto* gui = Start();
    Screen("VandrelStartGUI");
    Screen("VandrelGameGUI");
    gui->ShowGUI("StartGUI");
    Step(2);
    gui->ShowGUI("GameGUI");
    Step(2);
    gui->HideGUI("StartGUI");
    gui->ShowGUI("StartGUI");
    // Showing a loaded screen again does not move it among its siblings: StartGUI, created first,
    // stays below GameGUI.
    EXPECT_LT(gui->GetNode("StartGUI")->GetSiblingIndex(), gui->GetNode("GameGUI")->GetSiblingIndex());
}

TEST_F(GUIManagerTest, HidingWhatWasNeverLoadedDoesNothingAndHideAllHidesEveryScreen) {
    auto* gui = Start();
    Screen("VandrelStartGUI");
    Screen("VandrelGameGUI");
    gui->ShowGUI("StartGUI");
    gui->ShowGUI("GameGUI");
    Step(2);
    gui->HideGUI("GameOverGUI");
    gui->HideGUIBase("LobbyGuideGUI");
    EXPECT_EQ(gui->showGUIList.size(), 2u);
    gui->HideAllGUI();
    EXPECT_TRUE(gui->showGUIList.empty());
    EXPECT_FALSE(gui->GetNode("StartGUI")->ActiveSelf());
    EXPECT_FALSE(gui->GetNode("GameGUI")->ActiveSelf());
}

TEST_F(GUIManagerTest, DestroyForgetsTheScreenSoTheNextRequestLoadsItAgain) {
    auto* gui = Start();
    Screen("VandrelStartGUI");
    gui->ShowGUI("StartGUI");
    Step(2);
    eng::NodeRef first = gui->GetNode("StartGUI");
    gui->Destroy("GameGUI");  // not loaded: nothing
    gui->Destroy("StartGUI");
    // The node is gone as soon as Destroy returns, with no frame stepped.
    EXPECT_FALSE(first);
    EXPECT_EQ(gui->loadMarkDic.count("VandrelStartGUI"), 0u);
    EXPECT_EQ(gui->loadGUINode.count("VandrelStartGUI"), 0u);
    EXPECT_EQ(gui->history, std::vector<std::string>{"VandrelStartGUI"});
    EXPECT_FALSE(gui->IsGUIShow("StartGUI"));
    int calls = 0;
    gui->ShowGUI("StartGUI", Count(calls));
    // No call yet means the screen is being fetched anew; a screen still known would have called
    // back at once.
    EXPECT_EQ(calls, 0);
    Step(2);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gui->GetNode("StartGUI"));
}

TEST_F(GUIManagerTest, AScreenScriptIsFoundByItsClassAndDropsTheTemplatesCanvas) {
    ASSERT_TRUE(kRegistered);
    auto* gui = Start();
    Screen("VandrelGameGUI", R"(,"components":[{"type":"Canvas"},{"type":"VandrelGameGUI"}])");
    EXPECT_EQ(gui->GameGUI(), nullptr);
    gui->ShowGUI("GameGUI");
    Step(2);
    eng::NodeRef node = gui->GetNode("GameGUI");
    ASSERT_TRUE(node);
    EXPECT_NE(gui->GameGUI(), nullptr);
    EXPECT_EQ(gui->GameGUI(), node->GetComponent<VandrelGameGUI>());
    EXPECT_EQ(gui->GetScript<VandrelGameGUI>("GameGUI"), node->GetComponent<VandrelGameGUI>());
    EXPECT_EQ(gui->GetScript<VandrelGameGUI>("StartGUI"), nullptr);
    Step(1);  // the removed canvas is freed at the end of its frame
    EXPECT_EQ(node->GetComponent<eng::Canvas>(), nullptr);
}

TEST_F(GUIManagerTest, ARegisteredScreenAnswersLookupsAndShows) {
    auto* gui = Start();
    eng::Node* loading = eng::Node::Create("Loading", eng::Scene::Find("Canvas/GUIParent"));
    gui->AddGUIBase("LoadingGUI", loading);
    EXPECT_EQ(gui->GetNodeBase("LoadingGUI"), loading);
    int calls = 0;
    gui->ShowGUIBase("LoadingGUI", Count(calls));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    EXPECT_TRUE(GUIManager::IsShow(loading));
    loading->SetLocalPosition({10, 0, 0});
    // An active node still counts as not shown once it is moved away from the origin.
    EXPECT_FALSE(GUIManager::IsShow(loading));
    EXPECT_FALSE(gui->IsDoingAnimation(loading));
}

TEST_F(GUIManagerTest, SiblingIndicesAreLoggedAndAnEffectIsPlacedUnderItsParent) {
    auto* gui = Start();
    eng::Node* parent = eng::Scene::Find("Canvas/GUIParent");
    eng::Node::Create("A", parent);
    eng::Node::Create("B", parent);
    eng::LogCapture log;
    gui->ShowGUISiblingIndex();
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"A - 0", "B - 1"}));

    eng::Node* holder = eng::Node::Create("Holder");
    holder->SetPosition({10, 0, 0});
    eng::Node* effect = eng::Node::Create("Effect");
    gui->SetEffectPos(effect, holder, {1, 2, 3});
    EXPECT_EQ(effect->Parent(), holder);
    // The position given is in world space: under a holder at x = 10, world x = 1 becomes local x
    // = 1 - 10 = -9.
    EXPECT_EQ(effect->Position(), eng::Vector3(1, 2, 3));
    EXPECT_EQ(effect->LocalPosition(), eng::Vector3(-9, 2, 3));
}

// ---- adaption

class AdaptionTest : public GUIManagerTest {
protected:
    // A 720 × 1280 design on a screen twice as tall for its width.
    void SetUp() override {
        GUIManagerTest::SetUp();
        // Set before Start, because the manager reads the screen size when it is initialised.
        eng::Screen::SetSize(720, 2560);
        Start();
    }
};

TEST_F(AdaptionTest, TwiceAsTallABackgroundDoublesAndBarsMoveBy640) {
    eng::Node* bg = eng::Node::Create("BG");
    bg->AddComponent<eng::RectTransform>()->sizeDelta = {720, 1280};
    auto* adaption = bg->AddComponent<AdaptionBG>();
    EXPECT_FLOAT_EQ(adaption->DefaultHeight, 1280);
    EXPECT_FLOAT_EQ(bg->GetComponent<eng::RectTransform>()->size().y, 2560);
    EXPECT_FLOAT_EQ(bg->GetComponent<eng::RectTransform>()->size().x, 720);

    // The design's 1280 becomes 2560 at the same width, so 1280 is added, 640 at each end: 500
    // goes to 1140 and -500 to -1140. The value 7 is neither Top nor Bottom and leaves the bar
    // alone.
    struct Row {
        AdaPosHeight pos;
        float y, expected;
    };
    for (const Row& r : {Row{AdaPosHeight::Top, 500, 1140}, Row{AdaPosHeight::Bottom, -500, -1140},
                         Row{static_cast<AdaPosHeight>(7), 20, 20}}) {
        eng::Node* bar = eng::Node::Create("Bar");
        // The script does its work when it becomes active. The node is kept off until position and
        // adaPos are set, or the bar would be placed from unset values.
        bar->SetActive(false);
        bar->SetLocalPosition({3, r.y, 1});
        bar->AddComponent<AdaptionHeight>()->adaPos = r.pos;
        bar->SetActive(true);
        EXPECT_FLOAT_EQ(bar->Position().y, r.expected) << static_cast<int>(r.pos);
        EXPECT_FLOAT_EQ(bar->Position().x, 3);
        EXPECT_FLOAT_EQ(bar->Position().z, 1);
    }
    // One background and three bars: even the bar that did not move is registered.
    EXPECT_EQ(SC::GetC<GUIManager>()->adaArray.size(), 4u);
}

TEST_F(AdaptionTest, ANewScreenSizeIsAppliedAgainAndADestroyedScriptIsDropped) {
    auto* gui = SC::GetC<GUIManager>();
    eng::Node* bg = eng::Node::Create("BG");
    bg->AddComponent<eng::RectTransform>()->sizeDelta = {720, 1280};
    bg->AddComponent<AdaptionBG>();
    eng::Node* gone = eng::Node::Create("Gone");
    gone->AddComponent<eng::RectTransform>();
    gone->AddComponent<AdaptionBG>();
    gone->Destroy();
    Step(1);  // freed
    // The height comes first. Fractions are cut off, not rounded: 1280.9 becomes 1280.
    gui->ResetAdaScript(1280.9f, 720.2f);
    EXPECT_FLOAT_EQ(gui->screenHeight, 1280);
    EXPECT_FLOAT_EQ(gui->screenWidth, 720);
    EXPECT_FLOAT_EQ(bg->GetComponent<eng::RectTransform>()->size().y, 1280);
    EXPECT_EQ(gui->adaArray.size(), 1u);
}

TEST_F(AdaptionTest, AResizedWindowIsFollowedOnTheNextFrame) {
    auto* gui = SC::GetC<GUIManager>();
    eng::Node* bg = eng::Node::Create("BG");
    bg->AddComponent<eng::RectTransform>()->sizeDelta = {720, 1280};
    bg->AddComponent<AdaptionBG>();
    eng::Node* bar = eng::Node::Create("Bar");
    bar->SetActive(false);
    bar->SetLocalPosition({0, 500, 0});
    bar->AddComponent<AdaptionHeight>()->adaPos = AdaPosHeight::Top;
    bar->SetActive(true);
    eng::Node* node = eng::Node::Create("Main Camera");
    node->SetActive(false);
    auto* camera = node->AddComponent<eng::Camera>();
    camera->fieldOfView = 60;
    node->AddComponent<AdaptionCamera>();
    node->SetActive(true);
    EXPECT_NEAR(camera->fieldOfView, 120, 0.01);  // twice as tall

    eng::Screen::SetSize(1080, 2340);  // the player drags the window
    Step(1);
    EXPECT_FLOAT_EQ(gui->screenWidth, 1080);
    EXPECT_FLOAT_EQ(gui->screenHeight, 2340);
    // In design units the height is 2340 × 720 / 1080 = 1560.
    EXPECT_NEAR(bg->GetComponent<eng::RectTransform>()->size().y, 1560, 0.01);
    EXPECT_NEAR(bar->Position().y, 640, 0.01);  // 500 + 140
    // The angle grows in proportion to the height: 60 × 1560 / 1280 = 73.125. It starts from the
    // original 60, not from the 120 of the previous size.
    EXPECT_NEAR(camera->fieldOfView, 73.125, 0.01);

    eng::Screen::SetSize(720, 1280);  // and back to the design's shape
    Step(1);
    EXPECT_NEAR(bg->GetComponent<eng::RectTransform>()->size().y, 1280, 0.01);
    // Exactly the starting values again, so repeated resizes do not add up.
    EXPECT_NEAR(bar->Position().y, 500, 0.01);
    EXPECT_NEAR(camera->fieldOfView, 60, 0.01);
}

TEST_F(GUIManagerTest, TheCameraWidensForATallerScreen) {
    eng::Screen::SetSize(1080, 2340);
    Start();
    eng::Node* node = eng::Node::Create("Main Camera");
    node->SetActive(false);
    auto* camera = node->AddComponent<eng::Camera>();
    // Set while the node is off, because the script takes this angle as its base when it is first
    // switched on.
    camera->fieldOfView = 60;
    node->AddComponent<AdaptionCamera>();
    node->SetActive(true);
    EXPECT_NEAR(camera->fieldOfView, 73.125, 0.01);
    node->SetActive(false);
    node->SetActive(true);  // only the first time
    // Widening again from the current angle would give about 89.1.
    EXPECT_NEAR(camera->fieldOfView, 73.125, 0.01);
}

}  // namespace
