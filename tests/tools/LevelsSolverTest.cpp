// The breadth-first solver: shortest answers, the one-move rule for a won
// start, the search limit, and the generator's distance map.
#include <gtest/gtest.h>

#include <random>

#include "tools/levels/CellCodes.h"
#include "tools/levels/Generator.h"
#include "tools/levels/PackedBoard.h"
#include "tools/levels/RuleBoard.h"
#include "tools/levels/Solver.h"

namespace levels {
namespace {

// A grid from rows written top row first, two digits per cell.
Grid Rows(std::vector<std::string> lines) {
    std::string text = "SIZE " + std::to_string((lines[0].size() + 1) / 3) + "/" + std::to_string(lines.size()) + "\n";
    for (const auto& line : lines) text += line + "\n";
    RuleBoard board(text);
    EXPECT_TRUE(board.Errors().empty());
    return board.Cells();
}

PackedBoard Pack(const Grid& g) {
    auto packed = PackedBoard::From(g);
    EXPECT_TRUE(packed);
    return *packed;
}

// Plays a solution on the rule code: every step legal, won at the end only.
void ExpectWinsOnRules(const Grid& g, const std::vector<Move>& solution) {
    RuleBoard board(ComposeLevel(g, {}));
    for (std::size_t i = 0; i < solution.size(); ++i) {
        ASSERT_EQ(board.WhyIllegal(solution[i]), "") << "step " << i + 1;
        board.Apply(solution[i]);
        if (i + 1 < solution.size()) {
            EXPECT_FALSE(board.Won()) << "won early at step " << i + 1;
        }
    }
    EXPECT_TRUE(board.Won());
}

TEST(LevelsSolver, FindsTheShortestSolution) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::size_t moves;
    };
    const Case cases[] = {
        {"one jump", {"10 10 10", "12 11 20"}, 1},
        {"two jumps in a row", {"12 11 10 11 20"}, 2},
        {"over a line of pieces and a person at home", {"12 11 22 11 20"}, 1},
        {"a block slides down to be jumped", {"10 15 10", "10 13 10", "12 10 20"}, 2},
        {"hop, hop", {"12 11 11 10 11 20"}, 2},
    };
    for (const Case& c : cases) {
        Grid g = Rows(c.rows);
        SolveResult r = Solve(Pack(g));
        ASSERT_EQ(r.status, SolveResult::Status::Solved) << c.name;
        EXPECT_EQ(r.moves.size(), c.moves) << c.name;
        ExpectWinsOnRules(g, r.moves);
    }
}

TEST(LevelsSolver, AWonStartStillNeedsAMove) {
    // The person stands at home; it must leave and come back.
    SolveResult back = Solve(Pack(Rows({"22 11 10"})));
    ASSERT_EQ(back.status, SolveResult::Status::Solved);
    EXPECT_EQ(back.moves, (std::vector<Move>{{0, 0, 2, 0}, {2, 0, 0, 0}}));
    // From one home straight to another.
    SolveResult across = Solve(Pack(Rows({"22 11 20"})));
    ASSERT_EQ(across.status, SolveResult::Status::Solved);
    EXPECT_EQ(across.moves, (std::vector<Move>{{0, 0, 2, 0}}));
    // A board without people is won after any move, and a board without
    // moves never is.
    EXPECT_EQ(Solve(Pack(Rows({"14 16 10"}))).moves.size(), 1u);
    EXPECT_EQ(Solve(Pack(Rows({"22 11"}))).status, SolveResult::Status::Unsolvable);
}

TEST(LevelsSolver, ReportsUnsolvableAndTheLimit) {
    SolveResult none = Solve(Pack(Rows({"12 11 10 20"})));
    EXPECT_EQ(none.status, SolveResult::Status::Unsolvable);
    EXPECT_EQ(none.states, 2u);  // the person can only hop between 0 and 2
    SolveResult cut = Solve(Pack(Rows({"12 11 10 11 10 11 20"})), 2);  // three hops
    EXPECT_EQ(cut.status, SolveResult::Status::LimitReached);
}

TEST(LevelsSolver, DistancesMatchTheSolverEverywhere) {
    GenerateOptions o{.cols = 4, .rows = 4, .people = 2, .across = 1, .obstacles = 3, .minMoves = 1};
    std::mt19937 rng(7);
    for (int round = 0; round < 5; ++round) {
        o.seed = rng();
        auto found = Generate(o);
        ASSERT_FALSE(found.empty());
        PackedBoard board = Pack(found[0].grid);
        ReachableSet set = Explore(board, board.Start());
        ASSERT_TRUE(set.complete);
        for (std::size_t i = 0; i < set.states.size(); i += 1 + set.states.size() / 40) {
            if (set.toWin[i] <= 0) continue;  // won or hopeless
            auto from = PackedBoard::From(board.ToGrid(set.states[i]));
            SolveResult r = Solve(*from);
            ASSERT_EQ(r.status, SolveResult::Status::Solved);
            EXPECT_EQ(static_cast<int>(r.moves.size()), set.toWin[i]);
        }
    }
}

}  // namespace
}  // namespace levels
