// The solution recorder: step lines written by moves, taken back by undo,
// and at the win put at the top of the level file in place of the old ones.
#include "engine/core/Log.h"
#include "tests/puzzle/LevelFlowFixture.h"
#include "tests/support/RunCommand.h"

namespace {

class RecorderTest : public LevelFlowFixture {
protected:
    // Runs as a level designer over the fixture's levels folder.
    void BootAsDesigner() {
        Designer::levelsFolder = LevelsDir();
        Boot();
    }
    std::string File(int number) { return eng::Files::Read(LevelPath(number)).value_or("<none>"); }
};

TEST_F(RecorderTest, RecordingTheExampleLevelPutsItsStepFirstInTheLevelFile) {
    // The example with its old step written last and as a bare line feed.
    WriteLevel(1, "SIZE 3/2\nLIMIT 0/10\nSTARS 1/2/3\n10 10 10\n12 11 20\nStep1-0-0-9-9\n");
    BootAsDesigner();
    eng::LogCapture log;
    Play(0);
    Small()->StartWrite();
    Move(0, 0, 2, 0);
    EXPECT_EQ(File(1), "Step1-0-0-2-0\r\nSIZE 3/2\nLIMIT 0/10\nSTARS 1/2/3\n10 10 10\n12 11 20\n");
    EXPECT_FALSE(Small()->IsWriting());
    EXPECT_EQ(Stored("Level"), 1);
    EXPECT_FALSE(std::filesystem::exists(LevelPath(1) + ".writing"));
}

TEST_F(RecorderTest, ARecordedFilePassesTheLevelChecker) {
    BootAsDesigner();
    Play(1);
    Small()->StartWrite();
    for (auto [c, r, tc, tr] : {std::array{0, 1, 2, 1}, {0, 0, 2, 0}, {2, 0, 4, 0}, {4, 0, 6, 0}}) Move(c, r, tc, tr);
    ASSERT_EQ(Stored("Level"), 2);
    EXPECT_EQ(File(2).substr(0, 60),
              std::string("Step1-0-1-2-1\r\nStep2-0-0-2-0\r\nStep3-2-0-4-0\r\nStep4-4-0-6-0\r\nSIZE").substr(0, 60));
    std::string command = std::string(VANDREL_TOOLS_DIR) + "/levels/vandrel-levels check " + LevelPath(2) + " 2>&1";
    std::string out;
    EXPECT_EQ(test_support::RunCommand(command, &out), 0) << out;
    EXPECT_NE(out.find("OK "), std::string::npos) << out;
}

TEST_F(RecorderTest, AnUndoneMoveLosesItsLineAndTheNextMoveTakesItsNumber) {
    Boot();
    Play(1);
    Small()->StartWrite();
    Move(0, 0, 2, 0);
    Move(2, 0, 4, 0);
    Move(4, 0, 6, 0);
    Undo();
    EXPECT_EQ(Small()->StepText, "Step1-0-0-2-0\r\nStep2-2-0-4-0\r\n");
    Move(4, 0, 2, 0);
    EXPECT_EQ(Small()->StepText, "Step1-0-0-2-0\r\nStep2-2-0-4-0\r\nStep3-4-0-2-0\r\n");
    EXPECT_EQ(Small()->StepIndex, 3);
}

TEST_F(RecorderTest, UndoWithNothingRecordedAndMovesWhileNotRecordingChangeNothing) {
    Boot();
    Play(1);
    Move(0, 0, 2, 0);  // before recording
    EXPECT_EQ(Small()->StepText, "");
    Small()->StartWrite();
    Undo();
    EXPECT_EQ(Small()->StepText, "");
    EXPECT_EQ(Small()->StepIndex, 0);
    Small()->WriteOneStep(1, 1, 2, 2, true);
    EXPECT_EQ(Small()->StepIndex, 0);
    // Stopping keeps what was recorded; moves then add nothing.
    Move(0, 0, 2, 0);
    Small()->StopWrite();
    Move(2, 0, 4, 0);
    EXPECT_EQ(Small()->StepText, "Step1-0-0-2-0\r\n");
}

TEST_F(RecorderTest, APlayerBuildWritesNoFileButEndsTheRecording) {
    Boot();
    Play(0);
    Small()->StartWrite();
    Move(0, 0, 2, 0);
    EXPECT_EQ(File(1), flow_test::kExample);
    EXPECT_FALSE(Small()->IsWriting());
    // Clearing from the panel writes nothing either.
    auto rest = Small()->ClearTipStep(0, true);
    ASSERT_TRUE(rest);
    EXPECT_EQ(File(1), flow_test::kExample);
}

TEST_F(RecorderTest, ClearTipStepRemovesExactlyTheStepLines) {
    struct Case {
        const char* text;
        const char* rest;
    };
    for (const Case& c : {
             // As the recorder writes: the same as cutting after the last step.
             Case{"Step1-0-0-2-0\r\nStep2-1-0-3-0\r\nSIZE 3/2\r\n12 11 20\r\n", "SIZE 3/2\r\n12 11 20\r\n"},
             // A two-digit step number last.
             Case{"Step9-0-0-2-0\r\nStep10-2-0-4-0\r\nSIZE 3/1\r\n12 11 20\r\n", "SIZE 3/1\r\n12 11 20\r\n"},
             // Bare line feeds.
             Case{"Step1-0-0-2-0\nSIZE 3/1\n12 11 20\n", "SIZE 3/1\n12 11 20\n"},
             // Steps anywhere, the last line without an ending.
             Case{"SIZE 3/1\nStep1-0-0-2-0\n12 11 20\nStep2-1-1-1-1", "SIZE 3/1\n12 11 20\n"},
             // No steps: the whole text.
             Case{"SIZE 3/1\r\n12 11 20", "SIZE 3/1\r\n12 11 20"},
             Case{"", ""},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SmallManager::WithoutStepLines(c.text), c.rest);
    }
}

TEST_F(RecorderTest, ClearTipStepReadsTheLevelAndWritesOnlyForADesigner) {
    BootAsDesigner();
    auto rest = Small()->ClearTipStep(0, false);
    ASSERT_TRUE(rest);
    EXPECT_EQ(*rest, "SIZE 3/2\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n10 10 10\r\n12 11 20\r\n");
    EXPECT_EQ(File(1), flow_test::kExample);
    Small()->ClearTipStep(0, true);
    EXPECT_EQ(File(1), *rest);
    EXPECT_FALSE(Small()->ClearTipStep(20, true));
    EXPECT_FALSE(Small()->ClearTipStep(-1, true));
    EXPECT_FALSE(std::filesystem::exists(LevelPath(21)));
}

TEST_F(RecorderTest, AFileThatCannotBeWrittenIsLoggedAndLeftAsItWas) {
    BootAsDesigner();
    // A folder where the temporary file would go.
    std::filesystem::create_directories(LevelPath(1) + ".writing/x");
    eng::LogCapture log;
    EXPECT_FALSE(SmallManager::WriteLevelFile(0, "broken"));
    EXPECT_EQ(File(1), flow_test::kExample);
    EXPECT_TRUE(log.Contains("cannot write the level file"));
}

}  // namespace
