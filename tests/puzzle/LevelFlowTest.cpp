// Level flow played through the move service: a level start, moves, the win
// with its reward, the level-complete screen 2.5 s later over the next
// board, quitting, restarting, skipping, the star counter and the reward
// table.
#include "board/ControlManager.h"
#include "engine/core/Log.h"
#include "tests/puzzle/LevelFlowFixture.h"

namespace {

class LevelFlowTest : public LevelFlowFixture {};

TEST_F(LevelFlowTest, StartUpBuildsTheStoredLevelAndAStartResetsTheAttempt) {
    Boot();
    EXPECT_EQ(Levels()->initGameCalls, 1);
    EXPECT_EQ(Map()->maxCols, 3);  // level 1 behind the start screen
    EXPECT_TRUE(ControlManager::stop);
    Role()->SetRoleTempData("MoveStep", 4);
    Role()->SetRoleTempData("TipStep", -1);
    Role()->SetRoleTempData("Gold", 30);
    Modes()->StartEvent("NormalMode");
    Step(2);  // the game screen's template
    EXPECT_EQ(Temp("MoveStep"), 0);
    EXPECT_EQ(Temp("TipStep"), 0);
    EXPECT_EQ(Temp("Gold"), 0);
    EXPECT_EQ(Temp("Star"), 0);
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_TRUE(Modes()->IsGame());
    Step(3);  // the screen's first show waits for its template
    EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("GameGUI"));
    EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
}

TEST_F(LevelFlowTest, AWinOnTheFirstMovePaysTheLevelAndShowsTheScreen2Point5SecondsLater) {
    Boot();
    Play(0);
    Move(0, 0, 2, 0);
    EXPECT_EQ(Temp("MoveStep"), 1);
    EXPECT_EQ(Temp("Gold"), 10);  // the reward of level index 0, not of the next
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Temp("Star"), 1);
    EXPECT_TRUE(ControlManager::stop);
    EXPECT_TRUE(Modes()->IsGame());
    auto* gui = SC::GetC<GUIManager>();
    EXPECT_FALSE(gui->IsGUIShow("GameOverGUI"));

    Step(138);  // 2.3 s
    EXPECT_FALSE(gui->IsGUIShow("GameOverGUI"));
    Step(18);  // past 2.5 s
    EXPECT_TRUE(gui->IsGUIShow("GameOverGUI"));
    EXPECT_TRUE(Modes()->IsGameOver());
    // The next level's board is built behind the screen, with a fresh record.
    EXPECT_EQ(Map()->maxCols, 7);
    EXPECT_TRUE(SC::GetC<RevokeManager>()->stepList.empty());
    EXPECT_TRUE(ControlManager::stop);
    // The screen starts the next attempt.
    Modes()->StartEvent("NormalMode");
    EXPECT_EQ(Temp("Gold"), 0);
    EXPECT_EQ(Temp("MoveStep"), 0);
}

TEST_F(LevelFlowTest, ALevelStartedBeforeTheWinsScreenCameIsNotInterruptedByIt) {
    Boot();
    Play(0);
    Move(0, 0, 2, 0);
    Step(30);
    Modes()->StartEvent("NormalMode");  // as the developer panel starts a level
    Step(3 * 60);
    EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("GameOverGUI"));
    EXPECT_TRUE(Modes()->IsGame());
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_EQ(Map()->maxCols, 3);  // the board is not rebuilt under the player
}

TEST_F(LevelFlowTest, QuittingAndStartingAgainReplaysTheSameLevelFromItsStart) {
    Boot();
    Play(1);
    Move(0, 0, 2, 0);
    EXPECT_EQ(Occupant(2, 0), static_cast<int>(ObsType::PEOPLE));
    Modes()->GameLoseEvent();
    EXPECT_EQ(Modes()->mState, GameState::LOSE);
    EXPECT_TRUE(ControlManager::stop);
    EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    Step(5);
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Occupant(0, 0), static_cast<int>(ObsType::PEOPLE));
    EXPECT_EQ(Occupant(2, 0), static_cast<int>(ObsType::NONE));
    Modes()->StartEvent("NormalMode");
    EXPECT_EQ(Temp("MoveStep"), 0);
    EXPECT_TRUE(SC::GetC<RevokeManager>()->stepList.empty());
}

TEST_F(LevelFlowTest, RestartRebuildsTheSameLevelAndStartsAgain) {
    Boot();
    Play(1);
    Move(0, 0, 2, 0);
    Modes()->GetCurrentMode()->Restart();
    Step(5);
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Temp("MoveStep"), 0);
    EXPECT_EQ(Occupant(0, 0), static_cast<int>(ObsType::PEOPLE));
    EXPECT_TRUE(Modes()->IsGame());
}

TEST_F(LevelFlowTest, SkippingAdvancesWithoutRewardOrLevelCompleteScreen) {
    Boot();
    Play(0);
    Levels()->SkipLevel();
    Step(3 * 60);
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_EQ(Temp("Gold"), 0);
    EXPECT_EQ(Map()->maxCols, 7);
    EXPECT_TRUE(Modes()->IsGame());
    EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("GameOverGUI"));
    EXPECT_FALSE(ControlManager::stop);
}

TEST_F(LevelFlowTest, StarsCountPeopleAtHomeAndFollowUndo) {
    Boot();
    // Everyone starts at home: the row starts full and only a move wins.
    Play(3);
    EXPECT_EQ(Temp("Star"), 1);
    EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("GameOverGUI"));
    Move(0, 0, 2, 0);  // home to home: unchanged
    EXPECT_EQ(Temp("Star"), 1);
    EXPECT_EQ(Stored("Level"), 4);

    Play(1);
    Move(0, 0, 2, 0);
    Move(2, 0, 4, 0);
    Move(4, 0, 6, 0);
    EXPECT_EQ(Temp("Star"), 1);
    Move(6, 0, 4, 0);  // off the home onto a normal cell
    EXPECT_EQ(Temp("Star"), 0);
    Undo();
    EXPECT_EQ(Temp("Star"), 1);
    EXPECT_EQ(Temp("MoveStep"), 3);
}

TEST_F(LevelFlowTest, SubStarNeverGoesBelowZeroAndIgnoresCellsWithoutAPerson) {
    Boot();
    Play(1);
    auto* ui = SC::GetC<UIManager>();
    ui->SubStar(0, 0);
    EXPECT_EQ(Temp("Star"), 0);
    ui->AddStar(1, 0);  // an obstacle
    ui->AddStar(9, 9);  // off the board
    EXPECT_EQ(Temp("Star"), 0);
    ui->AddStar(0, 0);
    EXPECT_EQ(Temp("Star"), 1);
}

TEST_F(LevelFlowTest, TheRewardIsTheLevelsEntryElseLevelRewardGold) {
    struct Case {
        int level;
        const char* config;  // extra GameConfig members
        double gold;
    };
    for (const Case& c : {Case{0, "", 10}, Case{1, "", 20}, Case{2, "", 50}, Case{3, "", 50},
                          Case{3, R"(,"LevelRewardGold":70)", 70}, Case{1, R"(,"LevelRewardGold":70)", 20}}) {
        SCOPED_TRACE(std::to_string(c.level) + c.config);
        TearDown();
        SetUp();
        Boot(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true)" + std::string(c.config) + "}");
        Role()->SetRoleData("Level", c.level);
        eng::Json gold = Levels()->GetNowLevelGold();
        ASSERT_TRUE(gold);
        EXPECT_EQ(gold->AsNumber(), c.gold);
    }
}

TEST_F(LevelFlowTest, AMissingLevelWrapsToIndexTenAndTheStoredLevelNamesTheBoard) {
    Boot();
    // Files n hold boards n + 1 columns wide, so the board tells its file.
    auto writeSet = [&](int files) {
        std::filesystem::remove_all(LevelsDir());
        for (int n = 1; n <= files; ++n) {
            std::string row;
            for (int k = 0; k <= n; ++k) row += k ? " 10" : "10";
            WriteLevel(n, "SIZE " + std::to_string(n + 1) + "/1\n" + row + "\n");
        }
    };
    struct Case {
        int files;     // level files 1..files exist
        int stored;    // the stored level asked for
        int level;     // the stored level after loading
        int fileUsed;  // the file the board came from
    };
    for (const Case& c : {Case{40, 40, 10, 11}, Case{12, 12, 10, 11}, Case{12, 5, 5, 6}, Case{5, 7, 4, 5},
                          Case{1, 3, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.files) + " files, level " + std::to_string(c.stored));
        writeSet(c.files);
        Role()->SetRoleData("Level", c.stored);
        Levels()->StartLevel();
        EXPECT_EQ(Levels()->GetNowLevel(), c.level);
        EXPECT_EQ(Map()->maxCols, c.fileUsed + 1);
    }
}

TEST_F(LevelFlowTest, WithNoLevelFileAtAllTheBoardStaysEmptyAndLoadingEnds) {
    std::filesystem::remove_all(LevelsDir());
    eng::LogCapture log;
    Boot();
    EXPECT_EQ(Map()->GetMapData(), nullptr);
    EXPECT_EQ(Levels()->GetNowLevel(), 0);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "关卡数据文本不存在：1"));
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "关卡数据文本不存在：11"));
    EXPECT_TRUE(log.Contains("no level file at all"));
    EXPECT_FALSE(Levels()->CheckWin());
    EXPECT_FALSE(Levels()->ExistLevel(0));
    EXPECT_FALSE(Levels()->ExistLevel(-1));
}

TEST_F(LevelFlowTest, CheckWinAsksEveryPersonToStandOnAHome) {
    Boot();
    struct Case {
        const char* row;
        bool won;
    };
    for (const Case& c : {Case{"22 11 20", true}, Case{"12 11 20", false}, Case{"10 11 20", true},
                          Case{"22 12 20", false}}) {
        SCOPED_TRACE(c.row);
        Map()->SetMapData(std::string("SIZE 3/1\n") + c.row + "\n");
        EXPECT_EQ(Levels()->CheckWin(), c.won);
    }
}

}  // namespace
