// The difficulty measures on boards small enough to count by hand, the
// board symmetries the generator keeps levels apart with, and the memory
// plan of the searches running at once.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/PackedBoard.h"
#include "tools/levels/SearchPlan.h"
#include "tools/levels/Stats.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Symmetry.h"

namespace levels {
namespace {

// A board from rows written top row first, two digits per cell.
PackedBoard Board(std::vector<std::string> lines) {
    eng::LogCapture quiet;
    std::string text = "SIZE " + std::to_string((lines[0].size() + 1) / 3) + "/" + std::to_string(lines.size()) + "\n";
    for (const auto& line : lines) text += line + "\n";
    std::string error;
    auto board = LoadBoard(text, &error);
    EXPECT_TRUE(board) << error;
    auto packed = PackBoard(*board, &error);
    EXPECT_TRUE(packed) << error;
    return *packed;
}

Grid Cells(std::vector<std::string> lines) {
    eng::LogCapture quiet;
    std::string text = "SIZE " + std::to_string((lines[0].size() + 1) / 3) + "/" + std::to_string(lines.size()) + "\n";
    for (const auto& line : lines) text += line + "\n";
    auto board = LoadBoard(text, nullptr);
    EXPECT_TRUE(board);
    return board ? board->Cells() : Grid();
}

TEST(LevelsStats, MeasuresCountedByHand) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int shortest;
        std::size_t reachable;
        double solutions;
        std::size_t moveSets;
        double branching;
        int firstMoves, goodFirstMoves;
        bool blockFirst;
        std::size_t decoys = 0;
    };
    const Case cases[] = {
        // The only move wins: start and won position.
        {"one jump", {"12 11 20"}, 1, 2, 1, 1, 1.0, 1, 1, false},
        // Two people with a jump each, in either order: four positions, two
        // solutions of one set of moves; each position on the way has two moves.
        {"two tasks in any order", {"12 11 20 10 12 11 20"}, 2, 4, 2, 1, 2.0, 2, 2, false},
        // Nobody can jump until the block slides down; then the block can go
        // back or be jumped: three positions, 1 + 2 moves along the way.
        {"a block first", {"10 15 10", "10 13 10", "12 10 20"}, 2, 3, 1, 1, 1.5, 1, 1, true},
        // The person beside the home cannot step in; the other jumps over it
        // onto the home, it jumps on over that one, then up: one move at the
        // start, two at each position after it.
        {"a step is not a jump", {"10 10 10 20", "10 10 10 11", "12 12 20 10"}, 3, 4, 1, 1, 5.0 / 3, 1, 1, false},
        // Both people can jump onto the home on 4,0. Only the left one's jump
        // leaves the right one something to jump over onto 5,0; the right
        // one's jump home is a dead end (only its way back is left): a decoy.
        {"a decoy", {"11 12 12 11 20 20"}, 2, 4, 1, 1, 2.0, 2, 1, false, 1},
    };
    for (const Case& c : cases) {
        LevelStats s = Measure(Board(c.rows));
        EXPECT_TRUE(s.complete) << c.name;
        EXPECT_EQ(s.shortest, c.shortest) << c.name;
        EXPECT_EQ(s.reachable, c.reachable) << c.name;
        EXPECT_EQ(s.solutions, c.solutions) << c.name;
        EXPECT_EQ(s.moveSets, c.moveSets) << c.name;
        EXPECT_DOUBLE_EQ(s.branching, c.branching) << c.name;
        EXPECT_EQ(s.firstMoves, c.firstMoves) << c.name;
        EXPECT_EQ(s.goodFirstMoves, c.goodFirstMoves) << c.name;
        EXPECT_EQ(s.blockFirst, c.blockFirst) << c.name;
        EXPECT_FALSE(s.leavesHome) << c.name;
        EXPECT_EQ(s.decoys, c.decoys) << c.name;
    }
    // A random player can only make the winning move.
    EXPECT_EQ(Measure(Board({"12 11 20"})).randomMedian, 1u);
}

TEST(LevelsStats, LeavingAHomeAndNoSolution) {
    // The person at home on 2,2 must jump down off it so that the one on 0,0
    // has something to jump over onto 3,0, then come back: three moves.
    LevelStats leave = Measure(Board({"10 10 10 10", "10 11 22 10", "10 10 11 10", "12 11 10 20"}));
    EXPECT_EQ(leave.shortest, 3);
    EXPECT_TRUE(leave.leavesHome);
    EXPECT_FALSE(leave.blockFirst);
    // Two people and one home can never be won: no solution to measure.
    EXPECT_EQ(Measure(Board({"12 11 20 12 10"})).shortest, -1);
    // Three moves past a refusal score above a single jump.
    EXPECT_GT(Measure(Board({"10 10 10 20", "10 10 10 11", "12 12 20 10"})).score,
              Measure(Board({"12 11 20"})).score);
}

TEST(LevelsStats, TheScoreRisesWithTheSearchAndFallsWithReorderings) {
    LevelStats s;
    s.shortest = 10;
    s.randomMedian = 1024;
    s.solutions = 1;
    s.moveSets = 1;
    const double base = DifficultyScore(s);
    EXPECT_DOUBLE_EQ(base, 10 + 2.5);
    LevelStats harder = s;
    harder.randomMedian = 4096;
    EXPECT_GT(DifficultyScore(harder), base);
    LevelStats ideas = s;
    ideas.leavesHome = true;
    ideas.blockFirst = true;
    EXPECT_DOUBLE_EQ(DifficultyScore(ideas), base + 3);
    LevelStats decoys = s;
    decoys.decoys = 3;
    EXPECT_DOUBLE_EQ(DifficultyScore(decoys), base + 1);
    LevelStats shuffled = s;
    shuffled.solutions = 16;  // sixteen orderings of one set of moves
    EXPECT_DOUBLE_EQ(DifficultyScore(shuffled), base - 2);
    LevelStats none;
    EXPECT_EQ(DifficultyScore(none), 0);
}

TEST(LevelsSymmetry, TurnedAndMirroredBoardsAreTheSameBoard) {
    // A horizontal block becomes a vertical one when turned.
    Grid flat = Cells({"10 10 20 10", "14 16 10 10", "10 10 12 10"});
    Grid turned = Transformed(flat, 1, false);
    EXPECT_EQ(turned.cols, 3);
    EXPECT_EQ(turned.rows, 4);
    EXPECT_EQ(GridFault(turned), "");
    EXPECT_EQ(Transformed(turned, 3, false), flat);
    for (int turns = 0; turns < 4; ++turns)
        for (bool mirror : {false, true}) {
            Grid t = Transformed(flat, turns, mirror);
            EXPECT_EQ(GridFault(t), "") << turns << mirror;
            EXPECT_EQ(BoardDistance(t, flat), 0) << turns << mirror;
        }
    // One cell changed, then none of the eight ways fits another size.
    Grid moved = flat;
    moved.occupant[flat.Index(2, 0)] = 0;
    moved.occupant[flat.Index(3, 0)] = 2;
    EXPECT_EQ(BoardDistance(moved, flat), 2);
    EXPECT_EQ(BoardDistance(Cells({"12 11 20"}), flat), -1);
}

TEST(LevelsSearchPlan, TheSearchesAtOnceStayWithinHalfTheMemory) {
    const std::size_t gb = std::size_t{1} << 30;
    struct Case {
        const char* name;
        std::size_t searches, limit, memory, cores;
        std::size_t threads, stateLimit;
    };
    const std::size_t perGb = gb / 2 / kSearchBytesPerState;  // positions in half of 1 GB
    const Case cases[] = {
        {"plenty of memory: four at most", 120, 1000, 16 * gb, 15, 4, 1000},
        {"fewer levels than threads", 2, 1000, 16 * gb, 15, 2, 1000},
        {"one core", 10, 1000, 16 * gb, 1, 1, 1000},
        {"threads dropped to fit", 10, perGb / 2, gb, 15, 2, perGb / 2},
        {"one search over the memory: its limit lowered", 10, perGb * 4, gb, 15, 1, perGb},
    };
    for (const Case& c : cases) {
        SearchPlan plan = PlanSearches(c.searches, c.limit, c.memory, c.cores);
        EXPECT_EQ(plan.threads, c.threads) << c.name;
        EXPECT_EQ(plan.stateLimit, c.stateLimit) << c.name;
        EXPECT_LE(plan.threads * plan.stateLimit * kSearchBytesPerState, c.memory / 2 + kSearchBytesPerState) << c.name;
    }
}

}  // namespace
}  // namespace levels

namespace levels {
namespace {

TEST(LevelsMends, LoadingAndCheckingEdgeCases) {
    eng::LogCapture quiet;
    // A byte-order mark before the first line is skipped.
    std::string error;
    EXPECT_TRUE(LoadBoard("\xEF\xBB\xBFSIZE 3/1\n12 11 20\n", &error)) << error;
    // Boards beyond the tools are refused before the rule code runs.
    EXPECT_FALSE(LoadBoard("SIZE 30000/1\n12 12\n", &error));
    EXPECT_NE(error.find("at most 64 columns"), std::string::npos) << error;
    // 64 cells in one row or one column: packed without shifting past the word.
    for (bool row : {true, false}) {
        std::string text = row ? "SIZE 64/1\n" : "SIZE 1/64\n";
        for (int i = 0; i < 64; ++i) {
            std::string cell = i == 0 ? "12" : i == 1 ? "11" : i == 2 ? "20" : "10";
            text += row ? cell + (i < 63 ? " " : "\n") : std::string();
        }
        if (!row)
            for (int i = 63; i >= 0; --i) text += (i == 0 ? "12" : i == 1 ? "11" : i == 2 ? "20" : "10") + std::string("\n");
        auto board = LoadBoard(text, &error);
        ASSERT_TRUE(board) << error;
        auto packed = PackBoard(*board, &error);
        ASSERT_TRUE(packed) << error;
        EXPECT_EQ(Solve(*packed).moves.size(), 1u) << row;
    }
    // What the game ignores is warned about, without failing.
    std::vector<std::string> warnings = TextWarnings("Step1-0-0-2-0-9\nSIZE 3/1\n12 11x 20\n");
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("line 1: step"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("token \"11x\""), std::string::npos) << warnings[1];
    CheckResult warned = CheckLevel("Step1-0-0-2-0-9\r\nSIZE 3/1\r\n12 11x 20\r\n");
    EXPECT_TRUE(warned.ok) << warned.reason;
    EXPECT_EQ(warned.warnings.size(), 2u);
}

TEST(LevelsMends, HolesAreNeverReached) {
    eng::LogCapture quiet;
    // The person can jump over the obstacle into the hole on 2,0: refused
    // even though the stored solution goes up instead.
    CheckResult reached = CheckLevel("Step1-0-0-0-2\r\nSIZE 3/3\r\n20 10 10\r\n11 10 10\r\n12 11 00\r\n");
    EXPECT_FALSE(reached.ok);
    EXPECT_NE(reached.reason.find("a cell without floor"), std::string::npos) << reached.reason;
    // Holes in corners nobody can jump into only shape the board.
    CheckResult shaped = CheckLevel("Step1-1-0-1-2\r\nSIZE 3/3\r\n00 20 00\r\n10 11 10\r\n00 12 00\r\n");
    EXPECT_TRUE(shaped.ok) << shaped.reason;
}

}  // namespace
}  // namespace levels
