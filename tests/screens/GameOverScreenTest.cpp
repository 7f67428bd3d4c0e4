// The level-complete screen: the reward and the ad factor, collecting once,
// the coin flight and the button lock, and the next level afterwards.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "ads/ADComponent.h"
#include "screens/VandrelGameOverGUI.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class GameOverScreenTest : public ScreenFixture {
protected:
    // The level-complete screen as the win leaves it: a reward in the
    // temporary "Gold", the screen shown.
    VandrelGameOverGUI* ShowWith(int reward, int stored = 0) {
        Role()->SetRoleData("Gold", stored);
        Role()->SetRoleTempData("Gold", reward);
        Gui()->HideGUI("StartGUI");
        Gui()->ShowGUI("GameOverGUI");
        WaitFor("GameOverGUI");
        Step();  // its Start binds the gold text
        eng::NodeRef node = Gui()->GetNode("GameOverGUI");
        return node ? node->GetComponent<VandrelGameOverGUI>() : nullptr;
    }
    int Gold() { return static_cast<int>(Role()->GetRoleData("Gold", 0)->AsInt()); }
};

TEST_F(GameOverScreenTest, ARewardOfFiftyWithFactorThreeShowsFiftyAndOneHundredFifty) {
    ASSERT_EQ(SC::GetC<ConfigManager>()->GetVI("GameOverGoldMultiple", 1), 3);
    ASSERT_NE(ShowWith(50, 20), nullptr);
    EXPECT_EQ(TextAt("GameOverGUI", "Info/AddGold/Text"), "50");
    EXPECT_EQ(TextAt("GameOverGUI", "Btn/ADBtn/Text"), "150");
    EXPECT_EQ(TextAt("GameOverGUI", "Info/Gold/Text"), "20");
}

TEST_F(GameOverScreenTest, TheNextButtonPaysOnceDespiteASecondPressThenStartsTheNextLevel) {
    ASSERT_NE(ShowWith(50), nullptr);
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Gold(), 50);
    EXPECT_TRUE(SC::Btn_Interactable);
    // Paid without announcement: this screen still shows the old total.
    EXPECT_EQ(TextAt("GameOverGUI", "Info/Gold/Text"), "0");
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Gold(), 50);
    // 1.5 s after the collect the next attempt starts and the lock is lifted.
    StepSeconds(1.5f);
    EXPECT_FALSE(SC::Btn_Interactable);
    EXPECT_FALSE(Gui()->GUIIsShow("GameOverGUI"));
    EXPECT_TRUE(WaitFor("GameGUI"));
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "50");
    EXPECT_EQ(Gold(), 50);
}

TEST_F(GameOverScreenTest, TheWatchedAdPaysTheRewardTimesTheFactor) {
    auto* screen = ShowWith(50, 5);
    ASSERT_NE(screen, nullptr);
    screen->Reward();
    EXPECT_EQ(Gold(), 155);
    log.Clear();
    // An ad closed without its reward only says so.
    screen->Close();
    EXPECT_TRUE(log.Has(eng::LogLevel::Info, "广告关闭"));
    EXPECT_EQ(Gold(), 155);
}

TEST_F(GameOverScreenTest, TheAdButtonsEventsReachTheScreensRewardAndClose) {
    ASSERT_NE(ShowWith(50, 5), nullptr);
    auto* ad = At("GameOverGUI", "Btn/ADBtn")->GetComponent<ADComponent>();
    ASSERT_NE(ad, nullptr);
    // No ad adapter on the desktop: nothing is ready, the button says so and
    // a press does nothing.
    EXPECT_TRUE(Shown("GameOverGUI", "Btn/ADBtn/NotReady"));
    Click("GameOverGUI", "Btn/ADBtn");
    EXPECT_EQ(Gold(), 5);
    EXPECT_FALSE(SC::Btn_Interactable);
    log.Clear();
    ad->CloseAD();
    EXPECT_TRUE(log.Has(eng::LogLevel::Info, "广告关闭"));
    EXPECT_EQ(Gold(), 5);
    ad->GetReward();
    EXPECT_EQ(Gold(), 155);
    EXPECT_TRUE(SC::Btn_Interactable);
}

TEST_F(GameOverScreenTest, AnAdRewardArrivingJustAfterTheNextButtonStillPaysTheAdsFactor) {
    // The ad watched to its end and the next button pressed at once: the
    // reward's announcement comes a few frames after the press, and the
    // player gets the ad's reward, the kinder of the two, once.
    auto* screen = ShowWith(50);
    ASSERT_NE(screen, nullptr);
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Gold(), 50);
    screen->Reward();
    EXPECT_EQ(Gold(), 150);
    screen->Reward();
    EXPECT_EQ(Gold(), 150);
    StepSeconds(1.5f);
    EXPECT_FALSE(SC::Btn_Interactable);
    // The next win's screen collects again.
    ASSERT_EQ(ShowWith(30, 150), screen);
    screen->Reward();
    EXPECT_EQ(Gold(), 240);
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Gold(), 240);
}

TEST_F(GameOverScreenTest, WithoutTheFactorTheAdPaysTheSameAsTheNextButton) {
    SC::GetC<ConfigManager>()->config->Remove("GameOverGoldMultiple");
    auto* screen = ShowWith(40);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextAt("GameOverGUI", "Btn/ADBtn/Text"), "40");
    screen->Reward();
    EXPECT_EQ(Gold(), 40);
}

TEST_F(GameOverScreenTest, NoRecordedRewardPaysNothingButStillMovesOn) {
    Role()->SetRoleTempData("Gold", nullptr);
    ASSERT_NE(ShowWith(0), nullptr);
    Role()->SetRoleTempData("Gold", nullptr);
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Gold(), 0);
    StepSeconds(1.6f);
    EXPECT_TRUE(WaitFor("GameGUI"));
}

TEST_F(GameOverScreenTest, TheCoinFliesFromAboveTheCentreToTheGoldDisplayAndGoesBack) {
    ASSERT_NE(ShowWith(50), nullptr);
    // The effect templates load one after another behind the start screen.
    for (int i = 0; i < 120 && !SC::GetC<GameElementManager>()->elementBaseArray.count("GoldFly"); ++i) Step();
    Click("GameOverGUI", "Btn/NextBtn");
    eng::Node* coin = nullptr;
    if (eng::Node* layer = eng::Scene::Find("Canvas/UIParent"))
        for (eng::Node* child : layer->Children())
            if (child->Name().rfind("GoldFly", 0) == 0 && child->ActiveSelf()) coin = child;
    ASSERT_NE(coin, nullptr) << ::testing::PrintToString(log.Texts());
    EXPECT_FLOAT_EQ(coin->LocalPosition().x, 0);
    EXPECT_NEAR(coin->LocalPosition().y, 100, 0.01);
    StepSeconds(0.9f);  // the whole flight is 0.848 s
    eng::Vector3 target = At("GameOverGUI", "Info/Gold")->LocalPosition();
    EXPECT_NEAR(coin->LocalPosition().y, target.y, 0.01);
    StepSeconds(0.7f);
    EXPECT_FALSE(coin->ActiveSelf()) << "back in the pool after 1.5 s";
}

}  // namespace
