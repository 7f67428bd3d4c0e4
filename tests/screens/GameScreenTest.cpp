// The game screen over the whole game: its displays follow the player
// values, the star row follows the people at home, the buttons drive the
// level flow, and the hint is bought with gold.
#include <gtest/gtest.h>

#include "ads/ADComponent.h"
#include "engine/anim/Animator.h"
#include "framework/TimerManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/MoveManager.h"
#include "screens/VandrelGameGUI.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class GameScreenTest : public ScreenFixture {
protected:
    // Presses "Play" on the start screen and waits for the game screen.
    void Play() {
        Click("StartGUI", "Btn/StartBtn");
        ASSERT_TRUE(WaitFor("GameGUI")) << ::testing::PrintToString(log.Texts());
    }
    bool TipFlag() {
        eng::Node* tip = At("GameGUI", "TipPanel/TipBtn");
        auto* animator = tip ? tip->GetComponent<eng::Animator>() : nullptr;
        return animator && animator->GetBool("Tip");
    }
    int StarSlotsShown() {
        int shown = 0;
        for (const eng::NodeRef& slot : VandrelGameGUI::StarBGList) shown += slot && slot->ActiveSelf();
        return shown;
    }
    int StarsFilled() {
        int shown = 0;
        for (const eng::NodeRef& star : VandrelGameGUI::StarList) shown += star && star->ActiveInHierarchy();
        return shown;
    }
};

TEST_F(GameScreenTest, TheFirstLevelIsShownAsOneWithMovesAndGold) {
    Play();
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "1");
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "0");
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "0");
    EXPECT_EQ(TextAt("GameGUI", "TipPanel/ChooseTipPanel/GoldTipBtn/Text"), "100");
    EXPECT_FALSE(Shown("GameGUI", "TipPanel/ChooseTipPanel"));
    // Watched values change the texts at once.
    Role()->SetRoleData("Gold", 250);
    Role()->SetRoleTempData("MoveStep", 4);
    Role()->SetRoleData("Level", 6);
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "250");
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "4");
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "7");
    // The temporary "Gold" (a reward) is announced under the same name, but
    // the screen shows the stored gold.
    Role()->SetRoleTempData("Gold", 30);
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "250");
}

TEST_F(GameScreenTest, ThreePeopleTwoAtHomeShowThreeSlotsTwoFilled) {
    // Level 2 of the shipped set is replaced by a row of three people, two
    // of them on home cells, and a free home above the third.
    ReplaceLevel(2,
                 "Step1-0-0-0-2\r\nSIZE 3/3\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n"
                 "20 10 10\n11 10 10\n12 22 22\n");
    Role()->SetRoleData("Level", 1);
    RestartProgram();
    Play();
    EXPECT_EQ(StarSlotsShown(), 3);
    EXPECT_EQ(StarsFilled(), 2);
    // Slots beyond the people stay hidden, and so do their stars.
    ASSERT_EQ(VandrelGameGUI::StarBGList.size(), 5u);
    EXPECT_FALSE(VandrelGameGUI::StarBGList[3]->ActiveSelf());
}

TEST_F(GameScreenTest, StarOperationsOutsideTheSlotsAreLoggedAndChangeNothing) {
    Play();
    int filled = StarsFilled();
    for (int index : {-1, 5, 99}) {
        SCOPED_TRACE(index);
        log.Clear();
        VandrelGameGUI::AddStar(index);
        VandrelGameGUI::SubStar(index);
        EXPECT_TRUE(log.Has(eng::LogLevel::Error, "StarNum Erro:" + std::to_string(index)));
        EXPECT_EQ(StarsFilled(), filled);
    }
    VandrelGameGUI::AddStar(0);
    eng::Node* star = VandrelGameGUI::StarList[0].Get();
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(star->GetComponent<eng::Animator>()->CurrentState(), "StarShow");
    VandrelGameGUI::SubStar(0);
    EXPECT_FALSE(star->ActiveSelf());
}

TEST_F(GameScreenTest, BuyingAHintWithExactlyThePriceSucceedsWithOneLessItIsRefused) {
    struct Case {
        int gold;
        bool bought;
    };
    for (Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.gold);
        // Level 11: the first level that is not a teaching level, where the
        // paid hint is offered.
        Role()->SetRoleData("Level", 10);
        Role()->SetRoleData("Gold", c.gold);
        RestartProgram();
        Play();
        ASSERT_TRUE(Shown("GameGUI", "TipPanel/TipBtn"));
        log.Clear();
        Click("GameGUI", "TipPanel/TipBtn");
        EXPECT_TRUE(Shown("GameGUI", "TipPanel/ChooseTipPanel"));
        Click("GameGUI", "TipPanel/ChooseTipPanel/GoldTipBtn");
        EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), c.bought ? 0 : c.gold);
        EXPECT_EQ(log.Has("金钱不足"), !c.bought);
        EXPECT_EQ(Shown("GameGUI", "TipPanel/ChooseTipPanel"), !c.bought);
        EXPECT_EQ(SC::GetC<MoveManager>()->IsTiping(), c.bought);
        // A running hint hides the button; the gold text follows the payment.
        EXPECT_EQ(Shown("GameGUI", "TipPanel/TipBtn"), !c.bought);
        EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), std::to_string(c.bought ? 0 : c.gold));
    }
}

TEST_F(GameScreenTest, TheRewardedAdsGiveAFreeHintOrSkipTheLevel) {
    Role()->SetRoleData("Level", 10);  // level 11, after the teaching levels
    Role()->SetRoleData("Gold", 40);
    RestartProgram();
    Play();
    Click("GameGUI", "TipPanel/TipBtn");
    auto* tipAd = At("GameGUI", "TipPanel/ChooseTipPanel/TipADBtn")->GetComponent<ADComponent>();
    auto* skipAd = At("GameGUI", "TipPanel/ChooseTipPanel/SkipADBtn")->GetComponent<ADComponent>();
    ASSERT_TRUE(tipAd && skipAd);
    tipAd->GetReward();  // the ad paid out
    EXPECT_TRUE(SC::GetC<MoveManager>()->IsTiping());
    EXPECT_FALSE(Shown("GameGUI", "TipPanel/ChooseTipPanel"));
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 40) << "no gold taken";
    skipAd->GetReward();
    EXPECT_EQ(Role()->GetRoleData("Level", 0)->AsInt(), 11);
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "12");
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 40) << "a skip pays nothing";
}

TEST_F(GameScreenTest, OnATeachingLevelThePaidHintIsNotOffered) {
    Play();
    EXPECT_FALSE(Shown("GameGUI", "TipPanel/TipBtn"));
}

TEST_F(GameScreenTest, APressOnThePanelItselfClosesIt) {
    Role()->SetRoleData("Level", 10);  // level 11, past the teaching levels
    RestartProgram();
    Play();
    Click("GameGUI", "TipPanel/TipBtn");
    ASSERT_TRUE(Shown("GameGUI", "TipPanel/ChooseTipPanel"));
    Tap({20, 20});  // a corner of the dimmed panel, away from its buttons
    EXPECT_FALSE(Shown("GameGUI", "TipPanel/ChooseTipPanel"));
}

TEST_F(GameScreenTest, TheHintButtonAsksForAttentionBetweenFiveAndSevenSecondsOfQuiet) {
    Play();
    Role()->SetRoleTempData("TipStep", 0);  // a hint-state change: the quiet starts now
    float changed = SC::GetC<TimerManager>()->GetTimeNow();
    float on = -1;
    for (int i = 0; i < 9 * 60 && on < 0; ++i) {
        Step();
        if (TipFlag()) on = SC::GetC<TimerManager>()->GetTimeNow() - changed;
    }
    EXPECT_GT(on, 5.0f);
    EXPECT_LE(on, 7.0f + ScreenFixture::kFrame);
    // The next hint-state change turns it off at once.
    Role()->SetRoleTempData("TipStep", 0);
    EXPECT_FALSE(TipFlag());
}

TEST_F(GameScreenTest, TheAttentionTimerRunsOnlyWhileTheScreenIsShown) {
    Play();
    TimerCount* battle = SC::GetC<TimerManager>()->GetGroup(TimerType::Battle);
    ASSERT_NE(battle, nullptr);
    Step();
    EXPECT_TRUE(battle->TimeIsRun("TipAnitor"));
    Click("GameGUI", "Btn/QuitBtn");
    EXPECT_TRUE(Gui()->GUIIsShow("StartGUI"));
    EXPECT_FALSE(Gui()->GUIIsShow("GameGUI"));
    Step();
    EXPECT_FALSE(battle->TimeIsRun("TipAnitor"));
}

TEST_F(GameScreenTest, QuitLeavesForTheStartScreenAndPlayStartsTheSameLevelAfresh) {
    Play();
    Role()->SetRoleTempData("MoveStep", 3);
    Click("GameGUI", "Btn/QuitBtn");
    EXPECT_EQ(SC::GetC<GameModeManager>()->mState, GameState::LOSE);
    EXPECT_TRUE(Shown("StartGUI", ""));
    Play();
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "1");
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "0");
}

TEST_F(GameScreenTest, SettingsOpenOverTheLevelAndBackReturnsToItUnchanged) {
    Play();
    Role()->SetRoleTempData("MoveStep", 2);
    Click("GameGUI", "Btn/SettingBtn");
    EXPECT_TRUE(WaitFor("GameSettingGUI"));
    EXPECT_TRUE(Gui()->GUIIsShow("GameGUI"));
    Click("GameSettingGUI", "Btn/BackBtn");
    EXPECT_FALSE(Gui()->GUIIsShow("GameSettingGUI"));
    EXPECT_TRUE(Shown("GameGUI", "Btn"));
    EXPECT_EQ(TextAt("GameGUI", "Info/MoveStep/Text"), "2");
    EXPECT_EQ(SC::GetC<GameModeManager>()->mState, GameState::START);
}

TEST_F(GameScreenTest, OnATallerScreenTheBarsKeepToTheEdges) {
    // 1080 x 2340 is 1.21875 times as tall for its width as the design: the
    // canvas is 1560 units high, 140 more above and below.
    screenWidth = 1080;
    screenHeight = 2340;
    Role()->SetRoleData("Level", 10);  // level 11: a level with the hint button
    RestartProgram();
    Play();
    EXPECT_NEAR(At("GameGUI", "Info")->Position().y, 140, 0.01);
    EXPECT_NEAR(At("GameGUI", "Btn")->Position().y, -140, 0.01);
    EXPECT_NEAR(At("GameGUI", "TipPanel/TipBtn")->Position().y, -450 - 140, 0.01);
    // So the quit button sits as far above the bottom edge as on the design.
    eng::Vector2 quit = PointOf(At("GameGUI", "Btn/QuitBtn"));
    EXPECT_NEAR(quit.y, (640 - 570) * 1.5f, 0.5);
}

TEST(GameScreenClassWide, StarAndButtonOperationsBeforeTheScreenExistDoNothing) {
    ScreenFixture::ResetAll();
    eng::LogCapture log;
    VandrelGameGUI::StartInit();
    VandrelGameGUI::ShowBtn(false);
    VandrelGameGUI::AddStar(0);
    VandrelGameGUI::SubStar(0);
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts());
}

}  // namespace
