// The mode registry and the look-ups of mode values: the mode's own file
// first, then GameConfig, then the default; and nothing but defaults while
// no mode is current.
#include "engine/core/Log.h"
#include "puzzle/NormalMode.h"
#include "tests/puzzle/LevelFlowFixture.h"

namespace {

class GameModeManagerTest : public LevelFlowFixture {
protected:
    void BootWithModeFile(const std::string& modeFile) {
        WriteMinimalData(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true,"FromGame":7,"Shared":"game"})");
        WriteAka("Config/ModeConfig/NormalModeConfig.aka", modeFile);
        MakeScene(true);
        for (int i = 0; i < 150; ++i) Step();
    }
};

TEST_F(GameModeManagerTest, OneModeIsRegisteredAndNoneIsCurrentBeforeTheFirstStart) {
    BootWithModeFile(R"({"BGM":"Calm","TipNeedGole":120})");
    GameModeManager* modes = Modes();
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->mModeDic.size(), 1u);
    EXPECT_NE(dynamic_cast<NormalMode*>(modes->GetMode("NormalMode")), nullptr);
    EXPECT_EQ(modes->GetMode("NormalMode")->name, "NormalMode");
    EXPECT_EQ(modes->GetCurrentMode(), nullptr);
    EXPECT_EQ(modes->mState, GameState::START);
    // Before any level start every typed look-up is its default, even for
    // values the mode's file holds.
    EXPECT_EQ(modes->GetVI("TipNeedGole", 100), 100);
    EXPECT_EQ(modes->GetVI("MaxPeoplePrefabName", 3), 3);
    EXPECT_EQ(modes->GetVS("BGM", "BGM"), "BGM");
    EXPECT_EQ(eng::JsonText(modes->GetV("BGM", eng::JsonValue::String("x"))), "\"x\"");
}

TEST_F(GameModeManagerTest, ValuesComeFromTheModeThenGameConfigThenTheDefault) {
    BootWithModeFile(R"({"BGM":"Calm","TipNeedGole":120,"Quoted":"15","Half":2.5,"On":true,"Text":"true","One":1,"Shared":"mode","Null":null})");
    GameModeManager* modes = Modes();
    modes->StartEvent("NormalMode");
    ASSERT_EQ(modes->GetCurrentMode(), modes->GetMode("NormalMode"));

    EXPECT_EQ(modes->GetVI("TipNeedGole", 100), 120);
    EXPECT_EQ(modes->GetVS("BGM", "BGM"), "Calm");
    EXPECT_EQ(modes->GetVS("Shared"), "mode");      // the mode's file wins
    EXPECT_EQ(modes->GetVI("FromGame", 1), 7);       // else GameConfig
    EXPECT_EQ(modes->GetVI("Absent", 42), 42);       // else the default
    EXPECT_EQ(modes->GetVI("Quoted", 9), 0);         // a quoted number reads as 0
    EXPECT_FLOAT_EQ(modes->GetVF("Half", 1.0f), 2.5f);
    EXPECT_EQ(modes->GetVI("Half", 1), 0);
    EXPECT_TRUE(modes->GetVB("On"));
    EXPECT_TRUE(modes->GetVB("One"));
    EXPECT_FALSE(modes->GetVB("Text", true));  // the JSON text is "\"true\""
    EXPECT_FALSE(modes->GetVB("BGM", true));
    EXPECT_EQ(modes->GetVI("Null", 5), 5);           // null reads as missing
    EXPECT_EQ(eng::JsonText(modes->GetModeV("NormalMode", "Null", nullptr)), "null");
    // The role names no temporary mode: the default.
    EXPECT_EQ(eng::JsonText(modes->GetTempModeV("BGM", eng::JsonValue::Int(1))), "1");
}

TEST_F(GameModeManagerTest, AModeWithoutItsFileLogsConfigIsNullAndAnswersDefaults) {
    WriteMinimalData();
    std::filesystem::remove(assets + "/Config/ModeConfig/NormalModeConfig.aka");
    MakeScene(true);
    for (int i = 0; i < 150; ++i) Step();
    Modes()->StartEvent("NormalMode");
    eng::LogCapture log;
    EXPECT_EQ(Modes()->GetVI("TipNeedGole", 100), 100);
    EXPECT_TRUE(log.Has("Config Is Null"));
}

TEST_F(GameModeManagerTest, EventsSetTheStateTheTableGives) {
    BootWithModeFile(R"({"BGM":"BGM"})");
    GameModeManager* modes = Modes();
    modes->StartEvent("NormalMode");
    struct Case {
        void (GameModeManager::*event)();
        GameState after;
    };
    for (const Case& c : {Case{&GameModeManager::GamePauseEvent, GameState::PAUSE},
                          Case{&GameModeManager::ContinueEvent, GameState::START},
                          Case{&GameModeManager::GameInterruptEvent, GameState::OVER},
                          Case{&GameModeManager::CheckWinLoseEvent, GameState::OVER}}) {
        (modes->*c.event)();
        EXPECT_EQ(modes->mState, c.after);
    }
    modes->GameSummaryEvent(false);
    EXPECT_TRUE(modes->IsGameOver());
    modes->GameLoseEvent();
    EXPECT_EQ(modes->mState, GameState::LOSE);
    EXPECT_FALSE(modes->IsGame());
    // An unknown mode name keeps the current mode.
    eng::LogCapture log;
    modes->SetMode("Other");
    EXPECT_EQ(modes->GetCurrentMode(), modes->GetMode("NormalMode"));
    EXPECT_TRUE(log.Contains("Other"));
}

}  // namespace
