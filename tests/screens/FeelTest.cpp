// How the game answers the player, over the whole game: buttons look
// pressed and locked, screens fade in and out without changing when they
// are shown, toggles slide, the gold counts, the game's own sounds are asked
// for, notes tell what went wrong, and the tutorial speaks of each idea.
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/ADComponent.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/PoseLook.h"
#include "engine/render/Renderer.h"
#include "framework/CHelper.h"
#include "framework/TimerManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "screens/CountUp.h"
#include "screens/LanguageManager.h"
#include "screens/MyButton.h"
#include "screens/SaveNote.h"
#include "screens/ScreenTransition.h"
#include "screens/SoundManager.h"
#include "screens/VandrelGameGUI.h"
#include "screens/VandrelGameOverGUI.h"
#include "screens/VandrelGuideGUI.h"
#include "screens/VandrelNoteGUI.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class FeelTest : public ScreenFixture {
protected:
    void SetUp() override {
        screens::ResetSaveNote();
        ScreenFixture::SetUp();
    }

    void Play() {
        Click("StartGUI", "Btn/StartBtn");
        ASSERT_TRUE(WaitFor("GameGUI"));
    }

    // The first canvas item drawn for the node, from a fresh snapshot.
    static const eng::CanvasItem* Drawn(const eng::Node* node) {
        return eng::Renderer::Snapshot().FindCanvas(node);
    }
    static float Width(const eng::CanvasItem* item) { return item->corners[2].x - item->corners[0].x; }

    // The clip of `name` is on its channel and playing.
    static bool Playing(const std::string& name) {
        auto* sounds = SC::GetC<SoundManager>();
        eng::AudioSource* source = sounds ? sounds->GetAudioSourceByName(name) : nullptr;
        auto clip = sounds ? sounds->mSoundDic.find(name) : decltype(sounds->mSoundDic.end()){};
        return source && clip != sounds->mSoundDic.end() && source->clip == clip->second && source->isPlaying();
    }
    // The name was asked for and let through the sound switch and throttle.
    static bool Requested(const std::string& name) {
        auto* sounds = SC::GetC<SoundManager>();
        return sounds && sounds->mLastPlayTimeJson.count(name) > 0;
    }
};

// ---- pressed and locked looks

TEST_F(FeelTest, AHeldButtonIsDrawnSmallerAndDarkerAndComesBackWhenLetGo) {
    eng::Node* button = At("StartGUI", "Btn/StartBtn");
    ASSERT_NE(button, nullptr);
    StepSeconds(0.5f);  // the start screen's fade-in is over
    const eng::CanvasItem* item = Drawn(button);
    ASSERT_NE(item, nullptr);
    const float plainWidth = Width(item);
    const eng::Color plain = item->color;

    const eng::Vector2 p = PointOf(button);
    eng::Input::InjectPointerDown(p.x, p.y);
    Step(10);
    item = Drawn(button);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(Width(item), plainWidth * MyButton::kPressedScale, 1.0f);
    EXPECT_NEAR(item->color.r, plain.r * MyButton::kPressedShade, 0.01f);
    EXPECT_EQ(button->GetComponent<MyButton>()->Look(), MyButton::LookState::Pressed);
    // Moved off and let go elsewhere: no click, the plain look again.
    eng::Input::InjectPointerMove(5, 5);
    Step();
    eng::Input::InjectPointerUp(5, 5);
    Step(10);
    item = Drawn(button);
    EXPECT_NEAR(Width(item), plainWidth, 0.5f);
    EXPECT_NEAR(item->color.r, plain.r, 0.01f);
    EXPECT_TRUE(Gui()->IsGUIShow("StartGUI"));
}

TEST_F(FeelTest, WhileTheButtonLockHoldsEveryButtonIsDimmedAndNeverLooksPressed) {
    eng::Node* start = At("StartGUI", "Btn/StartBtn");
    eng::Node* setting = At("StartGUI", "Btn/SettingBtn");
    StepSeconds(0.5f);
    const eng::Color plain = Drawn(start)->color;
    SC::Btn_Interactable = true;
    const eng::Vector2 p = PointOf(start);
    eng::Input::InjectPointerDown(p.x, p.y);
    Step(15);
    for (eng::Node* button : {start, setting}) {
        const eng::CanvasItem* item = Drawn(button);
        ASSERT_NE(item, nullptr);
        EXPECT_NEAR(item->color.a, plain.a * MyButton::kLockedAlpha, 0.01f);
        EXPECT_NEAR(item->color.g, plain.g * MyButton::kLockedShade, 0.01f);
        EXPECT_EQ(button->GetComponent<MyButton>()->Look(), MyButton::LookState::Locked);
    }
    eng::Input::InjectPointerUp(p.x, p.y);
    Step();
    EXPECT_TRUE(Gui()->IsGUIShow("StartGUI"));  // the click was swallowed
    SC::Btn_Interactable = false;
    Step(15);
    EXPECT_NEAR(Drawn(start)->color.a, plain.a, 0.01f);
}

// ---- transitions

TEST_F(FeelTest, ScreensSwitchAtOnceWhileTheirLookFadesInAndOut) {
    StepSeconds(0.5f);
    eng::Node* startScreen = Gui()->GetNode("StartGUI").Get();
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GameGUI"));
    // The level flow's moment: the start screen is off and the game screen on.
    EXPECT_FALSE(startScreen->ActiveSelf());
    EXPECT_TRUE(Gui()->GUIIsShow("GameGUI"));
    eng::Node* level = At("GameGUI", "Info/Level");
    eng::Node* playButton = At("StartGUI", "Btn/StartBtn");
    ASSERT_NE(level, nullptr);
    // Frame by frame the game screen's alpha rises and the start screen's
    // falls; neither is done before 0.2 s.
    float lastIn = -1.0f, lastOut = 2.0f, early = 0.0f;
    int framesOut = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const eng::CanvasItem* in = Drawn(level);
        ASSERT_NE(in, nullptr);
        EXPECT_GE(in->color.a + 1e-4f, lastIn);
        lastIn = in->color.a;
        if (const eng::CanvasItem* out = Drawn(playButton)) {
            EXPECT_LE(out->color.a, lastOut + 1e-4f);
            lastOut = out->color.a;
            ++framesOut;
        }
        if (frame == 5) early = in->color.a;
        Step();
    }
    // Its own colour's alpha once the fade is over.
    StepSeconds(0.3f);
    EXPECT_NEAR(lastIn, Drawn(level)->color.a, 1e-4f);
    EXPECT_LT(early, lastIn * 0.95f);
    // The start screen lingered in the drawing for about its fade-out, off.
    EXPECT_GE(framesOut, 9);
    EXPECT_LE(framesOut, static_cast<int>(screens::kScreenOutSeconds * 60) + 2);
    EXPECT_FALSE(Drawn(playButton));
}

TEST_F(FeelTest, AFadingScreenTakesNoTouchAndNothingWaitsForIt) {
    Play();
    // Settings opened and closed at once: closed at once, drawn a moment
    // longer, and its back button no longer answers.
    Click("GameGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    eng::Node* back = At("GameSettingGUI", "Btn/BackBtn");
    Click("GameSettingGUI", "Btn/BackBtn");
    EXPECT_FALSE(Gui()->IsGUIShow("GameSettingGUI"));
    EXPECT_NE(Drawn(back), nullptr);
    auto* look = Gui()->GetNode("GameSettingGUI")->GetComponent<eng::PoseLook>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->Lingering());
    StepSeconds(0.3f);
    EXPECT_EQ(Drawn(back), nullptr);
    // Shown again, it comes back whole.
    Click("GameGUI", "Btn/SettingBtn");
    StepSeconds(0.3f);
    ASSERT_NE(Drawn(back), nullptr);
    EXPECT_GT(Drawn(back)->color.a, 0.99f);
}

// ---- toggles

TEST_F(FeelTest, ASwitchsKnobSlidesAcrossWhenFlipped) {
    Click("StartGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    StepSeconds(0.3f);
    eng::Node* onKnob = At("GameSettingGUI", "Setting/SoundBtn/On/Knob");
    eng::Node* offKnob = At("GameSettingGUI", "Setting/SoundBtn/Off/Knob");
    ASSERT_NE(onKnob, nullptr);
    ASSERT_NE(offKnob, nullptr);
    const float onX = Drawn(onKnob)->corners[0].x;
    Click("GameSettingGUI", "Setting/SoundBtn");
    // The "Off" face shows its knob where the "On" knob was, then glides left.
    // Meanwhile the faces cross-fade: the "On" face, already off, fades from
    // the drawing as the "Off" face comes in.
    eng::Node* onFace = At("GameSettingGUI", "Setting/SoundBtn/On");
    eng::Node* offFace = At("GameSettingGUI", "Setting/SoundBtn/Off");
    EXPECT_FALSE(onFace->ActiveSelf());
    std::vector<float> xs;
    for (int frame = 0; frame < 14; ++frame) {
        xs.push_back(Drawn(offKnob)->corners[0].x);
        if (frame == 4) {
            ASSERT_NE(Drawn(onFace), nullptr);
            EXPECT_GT(Drawn(onFace)->color.a, 0.05f);
            EXPECT_LT(Drawn(onFace)->color.a, 0.95f);
            EXPECT_LT(Drawn(offFace)->color.a, 0.95f);
        }
        Step();
    }
    EXPECT_EQ(Drawn(onFace), nullptr);
    EXPECT_LT(xs.front(), onX + 1.0f);
    EXPECT_GT(xs.front(), xs.back() + 30.0f);
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LE(xs[i], xs[i - 1] + 1e-3f);
    EXPECT_EQ(Drawn(onKnob), nullptr);
}

// ---- the gold counter

TEST_F(FeelTest, TheGoldCountsUpToItsNewValueOverHalfASecond) {
    Play();
    ASSERT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "0");
    Role()->SetRoleData("Gold", 300);
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        shown.push_back(std::stoi(TextAt("GameGUI", "Info/Gold/Text")));
    }
    EXPECT_GT(shown.front(), 0);
    EXPECT_LT(shown.front(), 300);
    EXPECT_LT(shown[20], 300);  // a third of a second in: still counting
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(shown[std::size_t(screens::CountUp::kCountSeconds * 60) + 1], 300);
    EXPECT_EQ(shown.back(), 300);
    // Down as well, and a text that is no number is shown as it is.
    Role()->SetRoleData("Gold", 100);
    StepSeconds(0.6f);
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "100");
    Role()->SetRoleData("Gold", "lots");
    Step();
    EXPECT_EQ(TextAt("GameGUI", "Info/Gold/Text"), "lots");
}

// ---- sounds

TEST_F(FeelTest, TheGamesOwnMomentsAskForTheirSoundsUnlessSoundIsOff) {
    for (bool soundOff : {false, true}) {
        SCOPED_TRACE(soundOff);
        Role()->SetRoleData("SoundOff", soundOff);
        Role()->SetRoleData("Level", 0);
        RestartProgram();
        StepSeconds(0.5f);  // every clip has arrived
        Play();
        auto* sounds = SC::GetC<SoundManager>();
        sounds->mLastPlayTimeJson.clear();
        // The star filling and the win of the first level, by its solution.
        auto* moves = SC::GetC<MoveManager>();
        auto step = moves->GetTipStep();
        ASSERT_TRUE(step.has_value());
        moves->MoveToTarget((*step)[0], (*step)[1], (*step)[2], (*step)[3]);
        StepSeconds(1.5f);
        EXPECT_EQ(Requested("Star"), !soundOff);
        EXPECT_EQ(Requested("Win"), !soundOff);
        EXPECT_EQ(Playing("Win"), !soundOff);
        ASSERT_TRUE(WaitFor("GameOverGUI", 3.0f));
        Click("GameOverGUI", "Btn/NextBtn");
        EXPECT_EQ(Requested("Coin"), !soundOff);
        EXPECT_EQ(Playing("Coin"), !soundOff);
    }
}

TEST_F(FeelTest, UndoAndEveryHintStepSoundSoftlyAndAreThrottled) {
    Role()->SetRoleData("Level", 10);  // level 11: hints are sold there
    Role()->SetRoleData("Gold", 500);
    RestartProgram();
    StepSeconds(0.5f);
    Play();
    auto* sounds = SC::GetC<SoundManager>();
    auto* moves = SC::GetC<MoveManager>();
    sounds->mLastPlayTimeJson.clear();
    Click("GameGUI", "TipPanel/TipBtn");
    Click("GameGUI", "TipPanel/ChooseTipPanel/GoldTipBtn");
    ASSERT_TRUE(moves->IsTiping());
    EXPECT_TRUE(Requested("HintStep"));
    EXPECT_TRUE(Playing("HintStep"));
    const float first = sounds->mLastPlayTimeJson["HintStep"];
    // Asked again at once: the throttle keeps the first time.
    sounds->PlaySoundByName("HintStep");
    EXPECT_EQ(sounds->mLastPlayTimeJson["HintStep"], first);
    // The next step, a moment later, sounds again.
    auto step = moves->GetTipStep();
    ASSERT_TRUE(step.has_value());
    StepSeconds(0.2f);
    moves->DoTip((*step)[0], (*step)[1], (*step)[2], (*step)[3]);
    EXPECT_GT(sounds->mLastPlayTimeJson["HintStep"], first);
    moves->MoveToTarget((*step)[0], (*step)[1], (*step)[2], (*step)[3]);
    Settle();
    // Undo, once the hint is over.
    moves->CantStartTip();
    Settle();
    EXPECT_FALSE(Requested("Undo"));
    SC::GetC<RevokeManager>()->Revoke(true);
    EXPECT_TRUE(Requested("Undo"));
    EXPECT_TRUE(Playing("Undo"));
}

// ---- notes

TEST_F(FeelTest, AnAdClosedBeforeItsEndSaysTheRewardNeedsTheWholeAd) {
    Role()->SetRoleTempData("Gold", 10);
    Gui()->HideGUI("StartGUI");
    Gui()->ShowGUI("GameOverGUI");
    ASSERT_TRUE(WaitFor("GameOverGUI"));
    auto* component = At("GameOverGUI", "Btn/ADBtn")->GetComponent<ADComponent>();
    ASSERT_NE(component, nullptr);
    component->CloseAD();
    ASSERT_TRUE(WaitFor("NoteGUI"));
    EXPECT_EQ(VandrelNoteGUI::LastShown(), "NoteAdNotFinished");
    EXPECT_EQ(TextAt("NoteGUI", "Panel/Text"), "Watch the whole ad to get the reward.");
    // Drawn over every screen, and gone after its time.
    eng::Node* parent = Gui()->GetNode("NoteGUI")->Parent();
    EXPECT_EQ(parent->GetChild(parent->ChildCount() - 1), Gui()->GetNode("NoteGUI").Get());
    StepSeconds(VandrelNoteGUI::kNoteSeconds + 0.1f);
    EXPECT_FALSE(Gui()->IsGUIShow("NoteGUI"));
}

TEST_F(FeelTest, ASaveThatCannotBeWrittenIsToldOnceAndTheGameGoesOnTrying) {
    Play();
    // The save's place taken by a folder: no write can replace it.
    const std::string save = CHelper::GetPlayerDataPath();
    std::filesystem::remove(save);
    std::filesystem::create_directories(save + "/blocked");
    Role()->SetRoleData("Gold", 7);
    ASSERT_TRUE(WaitFor("NoteGUI"));
    EXPECT_EQ(TextAt("NoteGUI", "Panel/Text"),
              "Your progress could not be saved. The game goes on and keeps trying.");
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 7);
    StepSeconds(VandrelNoteGUI::kNoteSeconds + 0.1f);
    ASSERT_FALSE(Gui()->IsGUIShow("NoteGUI"));
    // Failing again says nothing more; once the place is free the next
    // write goes through.
    Role()->SetRoleData("Gold", 8);
    Step(3);
    EXPECT_FALSE(Gui()->IsGUIShow("NoteGUI"));
    std::filesystem::remove_all(save);
    Role()->SetRoleData("Gold", 9);
    EXPECT_TRUE(std::filesystem::is_regular_file(save));
    RestartProgram();
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 9);
}

TEST_F(FeelTest, CollectPressedJustBeforeAWatchedAdsCloseIsToldPaysTheAdsReward) {
    Role()->SetRoleData("Gold", 5);
    Role()->SetRoleTempData("Gold", 50);
    Gui()->HideGUI("StartGUI");
    Gui()->ShowGUI("GameOverGUI");
    ASSERT_TRUE(WaitFor("GameOverGUI"));
    auto* screen = Gui()->GetNode("GameOverGUI")->GetComponent<VandrelGameOverGUI>();
    Click("GameOverGUI", "Btn/NextBtn");
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 55);
    Step(3);  // within the ad's closing moment
    screen->Reward();
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 155);
    screen->Reward();  // paid once
    EXPECT_EQ(Role()->GetRoleData("Gold", 0)->AsInt(), 155);
}

// ---- the language

TEST_F(FeelTest, TheLanguageChosenInTheSettingsAppliesAtOnceAndSurvivesARestart) {
    ASSERT_EQ(SC::GetC<LanguageManager>()->Language, Language::English);
    Click("StartGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    EXPECT_EQ(TextAt("GameSettingGUI", "Setting/LanguageBtn/Label"), "Language");
    eng::Node* pick = At("GameSettingGUI", "Setting/LanguageBtn/Choice/Pick");
    const float englishX = pick->LocalPosition().x;
    Click("GameSettingGUI", "Setting/LanguageBtn");
    EXPECT_EQ(SC::GetC<LanguageManager>()->Language, Language::Chinese);
    Step(2);  // the Chinese table arrives
    EXPECT_EQ(TextAt("GameSettingGUI", "Setting/LanguageBtn/Label"), "语言");
    EXPECT_EQ(TextAt("GameSettingGUI", "Setting/SoundBtn/Label"), "音效");
    EXPECT_GT(pick->LocalPosition().x, englishX);
    EXPECT_EQ(Role()->GetRoleData("Language")->AsString(), "Chinese");
    RestartProgram();
    EXPECT_EQ(SC::GetC<LanguageManager>()->Language, Language::Chinese);
    EXPECT_EQ(TextAt("StartGUI", "Btn/StartBtn/Text"), "开始游戏");
    // And back.
    Click("StartGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    Click("GameSettingGUI", "Setting/LanguageBtn");
    RestartProgram();
    EXPECT_EQ(SC::GetC<LanguageManager>()->Language, Language::English);
}

TEST_F(FeelTest, WithNoStoredChoiceTheSystemsLanguageComesBeforeTheConfiguredOne) {
    struct Case {
        const char* system;
        const char* stored;  // null: none
        Language expected;
    };
    for (Case c : {Case{"zh_CN.UTF-8", nullptr, Language::Chinese}, Case{"zh-TW", nullptr, Language::Chinese},
                   Case{"en-GB", nullptr, Language::English}, Case{"fr_FR.UTF-8", nullptr, Language::English},
                   Case{"", nullptr, Language::English}, Case{"zh_CN.UTF-8", "English", Language::English},
                   Case{"en_US", "Chinese", Language::Chinese}}) {
        SCOPED_TRACE(std::string(c.system) + " / " + (c.stored ? c.stored : "none"));
        if (c.stored) Role()->SetRoleData("Language", c.stored);
        else Role()->SetRoleData("Language", nullptr);
        ResetAll();
        eng::AppInfo::SetSystemLanguage(c.system);
        StartProgram();
        EXPECT_EQ(SC::GetC<LanguageManager>()->Language, c.expected);
    }
    eng::AppInfo::SetSystemLanguage("");
}

// ---- the tutorial's words

TEST_F(FeelTest, EachTeachingLevelSaysItsOwnIdeaInBothLanguages) {
    struct Case {
        int level;  // as shown
        const char* language;
        const char* text;
    };
    for (Case c : {Case{1, "English", "Swipe a person to jump over the pieces next to them."},
                   Case{4, "English", "Drag a block along its length to slide it."},
                   Case{9, "English", "A person can leave a home again."},
                   Case{4, "Chinese", "沿着长边拖动积木，就能让它滑动。"}}) {
        SCOPED_TRACE(c.level);
        Role()->SetRoleData("Level", c.level - 1);
        Role()->SetRoleData("Language", c.language);
        RestartProgram();
        Play();
        ASSERT_TRUE(WaitFor("GuideGUI"));
        EXPECT_EQ(TextAt("GuideGUI", "Panel/Text"), c.text);
        EXPECT_FALSE(TextAt("GuideGUI", "Panel/HomeText").empty());
    }
}

TEST_F(FeelTest, TheTutorialHandIsDrawnAbovePieces) {
    Play();
    ASSERT_TRUE(WaitFor("GuideGUI"));
    // The hand is made on a later frame and shown 0.3 s into each cycle.
    for (int i = 0; i < 120 && !(VandrelGuideGUI::Hand && VandrelGuideGUI::Hand->ActiveInHierarchy()); ++i) Step();
    StepSeconds(0.4f);
    ASSERT_TRUE(VandrelGuideGUI::Hand);
    eng::Node* sprite = VandrelGuideGUI::Hand->Find("Hand");
    ASSERT_NE(sprite, nullptr);
    const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
    int hand = -1, lastPiece = -1;
    for (const eng::CameraView& view : s.cameras)
        for (std::uint32_t i = view.worldBegin; i < view.worldBegin + view.worldCount; ++i) {
            if (s.world[i].node == sprite) hand = static_cast<int>(i);
            else if (s.world[i].kind == eng::WorldItemKind::Mesh) lastPiece = static_cast<int>(i);
        }
    ASSERT_GE(hand, 0);
    EXPECT_GT(hand, lastPiece);
}

}  // namespace
