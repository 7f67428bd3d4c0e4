// The shipped level set: every level passes the check, fits the screen, and
// the set climbs from teaching levels to long puzzles; its reward and
// tutorial tables match it.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include <sys/wait.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "tests/support/RunCommand.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/Stats.h"

namespace levels {
namespace {

// The level files are read and checked once, through LoadSet, and most tests share that result,
// while Config parses its JSON table anew on each call. Tests reach levels by position in the
// vector, so they depend on the files arriving in number order, which the first test confirms. The
// test on ideas reads the files again because it needs packed boards to measure, and the last one
// runs the built tool and compares its output with the shared set.
const std::string kData = std::string(VANDREL_SOURCE_DIR) + "/data/";

// A level that fails to load keeps default cells and zero people, so the lower bound on people
// fails for that level while the others are still examined.
struct Level {
    int number = 0;  // from 1
    CheckResult check;
    Grid cells;
    int people = 0;
};

std::vector<Level> ReadSet() {
    eng::LogCapture quiet;
    std::vector<Level> set;
    for (const auto& file : LevelFilesIn(kData + "Resources/Levels")) {
        Level level;
        level.number = std::stoi(file.stem().string());
        // An unreadable file becomes empty text and still takes its place in the set, so positions
        // do not shift.
        std::string text = ReadText(file, nullptr).value_or("");
        level.check = CheckLevel(text);
        if (auto board = LoadBoard(text, nullptr)) {
            level.cells = board->Cells();
            level.people = board->People();
        }
        set.push_back(level);
    }
    return set;
}

// Checked once for all the tests below.
const std::vector<Level>& LoadSet() {
    // Built on the first call, by whichever test makes it; later calls return the same vector.
    static const std::vector<Level> set = ReadSet();
    return set;
}

// Both expectations are non-fatal, so a result comes back even after a failure and callers test it
// before walking the entries.
eng::Json Config(const std::string& name) {
    auto text = ReadText(kData + "Sources/Config/" + name + ".json", nullptr);
    EXPECT_TRUE(text) << name;
    eng::Json parsed = eng::JsonValue::Parse(text.value_or(""));
    EXPECT_TRUE(parsed) << name << " is not JSON";
    return eng::JsonGet(parsed, "all");
}

// The set sorts the numbers and drops repeats, which the check for consecutive numbers relies on.
std::set<int> TeachingLevels() {
    std::set<int> numbers;
    eng::Json all = Config("GuideConfig");
    if (all)
        for (const eng::Json& entry : all->Items()) numbers.insert(std::stoi(eng::JsonGet(entry, "ID")->AsString()));
    return numbers;
}

TEST(LevelsSet, EveryLevelPassesTheCheckAndFitsTheScreen) {
    const std::vector<Level>& set = LoadSet();
    ASSERT_GE(set.size(), 40u);
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Level& level = set[i];
        EXPECT_EQ(level.number, static_cast<int>(i + 1)) << "the level files are numbered without gaps";
        EXPECT_TRUE(level.check.ok) << level.number << ".txt: " << level.check.reason;
        EXPECT_LE(level.cells.cols, 6) << level.number;
        EXPECT_LE(level.cells.rows, 8) << level.number;
        EXPECT_GE(level.people, 1) << level.number;
        EXPECT_LE(level.people, 5) << level.number << ": the star row has five slots";
    }
}

TEST(LevelsSet, TeachingLevelsComeFirstAndTheRestAreRealPuzzles) {
    const std::vector<Level>& set = LoadSet();
    std::set<int> teaching = TeachingLevels();
    ASSERT_FALSE(teaching.empty());
    int expected = 1;
    // Numbers arrive in ascending order, so 1, 2, 4 would fail at 4, where 3 is expected.
    for (int number : teaching) EXPECT_EQ(number, expected++) << "teaching levels are the first ones";
    for (const Level& level : set) {
        if (teaching.count(level.number)) {
            EXPECT_LE(level.check.moves, 3) << level.number << ": a teaching level stays short";
        } else {
            EXPECT_GE(level.check.moves, 2) << level.number << ": solved by its first move";
        }
    }
}

TEST(LevelsSet, SolutionsGrowToFifteenMovesAndMore) {
    const std::vector<Level>& set = LoadSet();
    // Fatal because the code below divides by a quarter of the size and subtracts 5 from an
    // unsigned size.
    ASSERT_GE(set.size(), 40u);
    // By quarters the average length climbs; the last levels are long.
    std::size_t quarter = set.size() / 4;
    // Starting from zero, the first quarter only needs a positive average. With 42 levels a
    // quarter is 10, and the last two levels enter no average.
    double previous = 0;
    for (std::size_t q = 0; q < 4; ++q) {
        double sum = 0;
        for (std::size_t i = q * quarter; i < (q + 1) * quarter; ++i) sum += set[i].check.moves;
        double average = sum / static_cast<double>(quarter);
        EXPECT_GT(average, previous) << "quarter " << q + 1;
        previous = average;
    }
    EXPECT_GE(set.back().check.moves, 15);
    int longOnes = 0;
    for (std::size_t i = set.size() - 5; i < set.size(); ++i) longOnes += set[i].check.moves >= 15;
    EXPECT_GE(longOnes, 3);
}

TEST(LevelsSet, EveryIdeaIsTaughtBeforeALevelNeedsIt) {
    eng::LogCapture quiet;
    std::set<int> teaching = TeachingLevels();
    int firstLeave = 0, firstBlock = 0;
    for (const auto& file : LevelFilesIn(kData + "Resources/Levels")) {
        int number = std::stoi(file.stem().string());
        auto board = LoadBoard(ReadText(file, nullptr).value_or(""), nullptr);
        ASSERT_TRUE(board) << number;
        auto packed = PackBoard(*board, nullptr);
        ASSERT_TRUE(packed) << number;
        // Only complete, leavesHome and blockFirst are read here, so no random runs are requested.
        LevelStats s = Measure(*packed, MeasureOptions{.randomRuns = 0});
        ASSERT_TRUE(s.complete) << number;
        // Zero means not found yet, so later levels cannot replace the first. If no level needs
        // the idea, zero remains and the lookup among the teaching levels fails.
        if (s.leavesHome && !firstLeave) firstLeave = number;
        if (s.blockFirst && !firstBlock) firstBlock = number;
    }
    EXPECT_TRUE(teaching.count(firstLeave)) << "level " << firstLeave << " is the first to need leaving a home";
    EXPECT_TRUE(teaching.count(firstBlock)) << "level " << firstBlock << " is the first to need a block first";
}

TEST(LevelsSet, EveryLevelHasAGoldReward) {
    const std::vector<Level>& set = LoadSet();
    eng::Json all = Config("LevelConfig");
    ASSERT_TRUE(all && all->IsArray());
    ASSERT_EQ(all->Size(), set.size());
    for (std::size_t i = 0; i < set.size(); ++i) {
        // Entry 0 belongs to level 1. The expected text includes the quotes, so a numeric ID would
        // not match.
        eng::Json entry = all->At(i);
        // IDs count from 0 and are written as text.
        EXPECT_EQ(eng::JsonText(eng::JsonGet(entry, "ID")), "\"" + std::to_string(i) + "\"");
        eng::Json gold = eng::JsonGet(entry, "Gold");
        ASSERT_TRUE(gold && gold->IsNumber() && gold->IsIntegral()) << i;
        EXPECT_GT(gold->AsInt(), 0) << i;
    }
}

TEST(LevelsSet, TheTutorialNamesExistingLevelsByTheirNumberFromOne) {
    const std::vector<Level>& set = LoadSet();
    eng::Json all = Config("GuideConfig");
    ASSERT_TRUE(all && all->IsArray());
    for (const eng::Json& entry : all->Items()) {
        // Unlike the reward table, these IDs equal the level numbers themselves.
        eng::Json id = eng::JsonGet(entry, "ID");
        ASSERT_TRUE(id && id->IsString());
        int number = std::stoi(id->AsString());
        EXPECT_GE(number, 1);
        EXPECT_LE(number, static_cast<int>(set.size()));
    }
}

TEST(LevelsSet, TheBuiltToolPassesTheWholeFolder) {
    std::string command = std::string(VANDREL_TOOLS_DIR) + "/levels/vandrel-levels check " + kData +
                          "Resources/Levels 2>&1";
    std::string out;
    EXPECT_EQ(test_support::RunCommand(command, &out), 0) << out;
    std::size_t okLines = 0;
    // After the first match only an OK straight after a line break counts. For "OK 1\nOK 2\n" the
    // matches are at 0 and 4, giving two.
    for (std::size_t at = out.find("OK "); at != std::string::npos; at = out.find("\nOK ", at + 1)) ++okLines;
    EXPECT_EQ(okLines, LoadSet().size()) << out;
    EXPECT_EQ(out.find("FAIL"), std::string::npos) << out;
}

}  // namespace
}  // namespace levels
