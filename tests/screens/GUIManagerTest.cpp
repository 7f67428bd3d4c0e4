// What the screen manager does at start-up: the "GUIParent" node, the sizes,
// and the record of requested screens.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/GameTypeManager.h"
#include "screens/GUIManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

class GUIManagerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        eng::Screen::SetSize(1080, 2340);
    }
    void TearDown() override {
        eng::Screen::SetSize(720, 1280);
        StartupFixture::TearDown();
    }
};

TEST_F(GUIManagerTest, InitMakesGUIParentAndReadsTheSizes) {
    eng::Node* canvas = eng::Node::Create("Canvas");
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

TEST_F(GUIManagerTest, RequestsAreRecordedByFullNameMostRecentLast) {
    eng::Node::Create("Canvas");
    SC::InitClass<GameTypeManager>();
    SC::GetC<GameTypeManager>()->SetGameType("Vandrel");
    SC::InitClass<GUIManager>();
    auto* gui = SC::GetC<GUIManager>();
    int called = 0;
    gui->ShowGUIBase("LoadingGUI", GUICallback::From([&](eng::NodeRef) { ++called; }));
    for (const char* name : {"StartGUI", "GameGUI", "StartGUI"}) gui->ShowGUI(name);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(gui->history, (std::vector<std::string>{"LoadingGUI", "VandrelGameGUI", "VandrelStartGUI"}));
    EXPECT_TRUE(gui->IsGUIShow("LoadingGUI", true));
    EXPECT_TRUE(gui->IsGUIShow("GameGUI"));
    EXPECT_FALSE(gui->IsGUIShow("GameOverGUI"));
    gui->HideGUI("GameOverGUI");  // never loaded: nothing
    EXPECT_EQ(gui->showGUIList.size(), 3u);
}

}  // namespace
