// Every shipped level replayed from its stored solution through the
// player's gestures (swipes and drags at screen points, the game's own
// touch input deciding the moves) ends with every person at home. The
// levels are listed when the test runs, so the test follows the level set
// as it changes; they are dealt round-robin to a few shards that run side
// by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/LevelReplay.h"
#include "app/session/Session.h"
#include "app/session/SessionCommands.h"
#include "tests/support/GameSession.h"

namespace fs = std::filesystem;

namespace {

constexpr int kShards = 8;

// The level numbers of the packed level files ("12.txt" -> 12), in order.
std::vector<int> ShippedLevels() {
    std::vector<int> levels;
    fs::path folder = fs::path(VANDREL_BINARY_DIR) / "data" / "Resources" / "Levels";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".txt" && !stem.empty() &&
            stem.find_first_not_of("0123456789") == std::string::npos)
            levels.push_back(std::stoi(stem));
    }
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::string LevelText(int level) {
    std::ifstream in(fs::path(VANDREL_BINARY_DIR) / "data" / "Resources" / "Levels" / (std::to_string(level) + ".txt"),
                     std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class LevelReplay : public game_test::GameSession, public ::testing::WithParamInterface<int> {
protected:
    // Builds the level as a level start does (under a mode that only
    // counts, so the won board stays to be looked at), then plays the lines.
    void Replay(int level) {
        std::string text = LevelText(level);
        std::vector<std::string> lines;
        std::string error;
        ASSERT_TRUE(session::ReplayLines(text, &lines, &error)) << "level " << level << ": " << error;
        PlayText(text);
        Step();
        std::FILE* out = std::tmpfile();
        {
            session::Session runner(out);
            for (const std::string& line : lines) {
                std::vector<std::string> words;
                session::SplitWords(line, &words, &error);
                ASSERT_EQ(session::CheckCommand(words), "") << line;
                error = session::RunCommand(runner, words);
                ASSERT_EQ(error, "") << "level " << level << ": " << line;
            }
        }
        std::fclose(out);
        Settle();
        EXPECT_EQ(map->GetInHomeCount(), map->GetPeopleCount()) << "level " << level << " is not won";
        // The last move landed where the solution says (the others are
        // checked by the lines themselves).
        int last[4] = {-1, -1, -1, -1};
        std::sscanf(map->TipStepList.back().c_str(), "%d,%d,%d,%d", &last[0], &last[1], &last[2], &last[3]);
        SquarePtr target = map->GetData(last[2], last[3]);
        ASSERT_TRUE(target) << "level " << level;
        EXPECT_TRUE(target->obstacle == ObsType::PEOPLE || target->obstacle == ObsType::FRIEND1_2 ||
                    target->obstacle == ObsType::FRIEND2_1)
            << "level " << level << ": the last move went elsewhere";
        EXPECT_EQ(MoveStep(), static_cast<int>(map->TipStepList.size())) << "level " << level;
    }
};

}  // namespace

TEST_P(LevelReplay, EveryLevelOfTheShardIsWonByItsStoredSolution) {
    std::vector<int> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty()) << "no level files in the packed data";
    for (std::size_t i = GetParam(); i < levels.size(); i += kShards) {
        SCOPED_TRACE("level " + std::to_string(levels[i]));
        Replay(levels[i]);
        if (HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Shard, LevelReplay, ::testing::Range(0, kShards));

TEST(LevelReplayScript, StepsBecomeSwipesAndDragsAndBadStepsAreNamed) {
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(session::ReplayLines("Step1-0-0-2-0\nStep2-3-0-3-1\nSIZE 4/3\nLIMIT 0/1\nSTARS 1/2/3\n"
                                     "10 10 10 10\n10 10 10 15\n12 11 20 13\n",
                                     &lines, &error))
        << error;
    EXPECT_EQ(lines, (std::vector<std::string>{"swipe 0 0 right", "until idle 10",
                                               "expect board.cells[2][0][1] == PEOPLE", "drag 3 0 1"}));

    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"SIZE 2/1\nLIMIT 0/1\nSTARS 1/2/3\n12 20\n", "no stored solution"},
        {"Step1-1-0-0-0\nSIZE 2/1\nLIMIT 0/1\nSTARS 1/2/3\n12 20\n", "holding \"NONE\""},
        {"Step1-0-0-1-1\nSIZE 2/2\nLIMIT 0/1\nSTARS 1/2/3\n10 20\n12 10\n", "no move along a row or a column"},
        {"Step1-0-0-5-0\nSIZE 2/1\nLIMIT 0/1\nSTARS 1/2/3\n12 20\n", "leaves the board"},
        {"Step1-0-0-1-0\nSIZE 2/2\nLIMIT 0/1\nSTARS 1/2/3\n15 10\n13 10\n", "across its axis"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(session::ReplayLines(c.text, &lines, &error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << ": " << error;
    }
}

TEST(LevelReplayScript, TheWholeScriptStartsTheLevelFromThePanelAndExpectsTheWin) {
    std::string script;
    std::string error;
    ASSERT_TRUE(session::ReplayScript(12, "Step1-0-0-2-0\nSIZE 3/2\nLIMIT 0/1\nSTARS 1/2/3\n12 11 20\n12 11 20\n",
                                      &script, &error))
        << error;
    for (const char* line : {"expect-no-errors\n", "click Canvas/GMGUI(Clone)/GmPanel/Level\ntype 12\n",
                             "click Canvas/GMGUI(Clone)/GmPanel/StartBtn\n", "expect board.cols == 3\n",
                             "expect board.rows == 2\n", "swipe 0 0 right\nuntil temp.Gold > 0 10\n",
                             "expect board.cells[2][0][1] == PEOPLE\n", "expect temp.Star == 2\n",
                             "expect moves == 1\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << "\n" << script;
    // Every line it writes is a command the runner takes.
    std::vector<session::ScriptError> errors;
    for (const session::ScriptLine& line : session::ReadScript(script, &errors))
        EXPECT_EQ(session::CheckCommand(line.words), "") << line.number;
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(session::ReplayScript(1, "SIZE 1/1\nLIMIT 0/1\nSTARS 1/2/3\n12\n", &script, &error));
}
