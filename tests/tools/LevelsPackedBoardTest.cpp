// The solver's packed board against the game's rule code: the same moves,
// the same boards after each move and the same win test, on many random
// positions reached by random play from random layouts.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "tools/levels/CellCodes.h"
#include "tools/levels/Generator.h"
#include "tools/levels/PackedBoard.h"
#include "tools/levels/RuleBoard.h"

namespace levels {
namespace {

// A random board: any size up to 64 cells, holes, homes, obstacles, people
// and friend blocks of both kinds, crowded or sparse.
Grid RandomGrid(std::mt19937& rng) {
    auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int cols = 1 + below(8);
    int rows = 1 + below(8);
    Grid g(cols, rows, kFloorNormal, kEmpty);
    int density = 1 + below(9);  // tenths of the cells get a piece
    for (int i = 0; i < cols * rows; ++i) {
        int f = below(10);
        g.floor[i] = f == 0 ? kFloorNone : f < 4 ? kFloorHome : kFloorNormal;
    }
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            int i = g.Index(col, row);
            if (g.occupant[i] != kEmpty || below(10) >= density) continue;
            switch (below(5)) {
                case 0: g.occupant[i] = kObstacle; break;
                case 1:
                case 2: g.occupant[i] = kPerson; break;
                case 3:
                    if (col + 1 < cols && g.occupant[i + 1] == kEmpty) {
                        g.occupant[i] = kAcross;
                        g.occupant[i + 1] = kRightHalf;
                    }
                    break;
                default:
                    if (row + 1 < rows && g.occupant[i + cols] == kEmpty) {
                        g.occupant[i] = kUpright;
                        g.occupant[i + cols] = kUpHalf;
                    }
                    break;
            }
        }
    }
    return g;
}

TEST(LevelsPackedBoard, AgreesWithTheRuleCodeMoveForMove) {
    std::mt19937 rng(20261223);
    int positions = 0;
    int movesCompared = 0;
    for (int layout = 0; layout < 400; ++layout) {
        Grid start = RandomGrid(rng);
        RuleBoard rules(ComposeLevel(start, {}));
        ASSERT_TRUE(rules.Errors().empty()) << rules.Errors().front();
        ASSERT_EQ(rules.Cells(), start);
        auto packed = PackedBoard::From(start);
        ASSERT_TRUE(packed);
        PackedBoard::State state = packed->Start();
        for (int step = 0; step < 30; ++step, ++positions) {
            std::vector<Move> fast;
            packed->Moves(state, fast);
            std::vector<Move> slow = rules.LegalMoves();
            ASSERT_EQ(fast, slow) << "layout " << layout << " step " << step;
            ASSERT_EQ(packed->ToGrid(state), rules.Cells());
            ASSERT_EQ(packed->Won(state), rules.Won());
            ASSERT_EQ(packed->InHome(state), rules.InHome());
            // Every move gives the same board on both sides.
            for (const Move& m : fast) {
                RuleBoard after(ComposeLevel(rules.Cells(), {}));
                after.Apply(m);
                ASSERT_EQ(packed->ToGrid(packed->Apply(state, m)), after.Cells())
                    << "layout " << layout << " move " << MoveText(m);
                ++movesCompared;
            }
            if (fast.empty()) break;
            Move m = fast[rng() % fast.size()];
            state = packed->Apply(state, m);
            rules.Apply(m);
        }
    }
    // The random boards must actually exercise the rules.
    EXPECT_GT(positions, 2000);
    EXPECT_GT(movesCompared, 10000);
}

TEST(LevelsPackedBoard, RefusesBoardsItCannotHold) {
    struct Case {
        const char* name;
        Grid grid;
        const char* fault;
    };
    Grid big(9, 8, kFloorNormal, kEmpty);
    Grid torn(3, 1, kFloorNormal, kEmpty);
    torn.occupant[2] = kAcross;  // a left half at the right edge
    Grid lonely(2, 2, kFloorNormal, kEmpty);
    lonely.occupant[2] = kUpHalf;  // an upper half with nothing below
    Grid strange(2, 1, kFloorNormal, kEmpty);
    strange.occupant[1] = 8;
    const Case cases[] = {
        {"too many cells", big, "more than 64 cells"},
        {"block without right half", torn, "no right half"},
        {"upper half alone", lonely, "no friend block below"},
        {"unknown occupant", strange, "unknown occupant 8"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(PackedBoard::From(c.grid, &why)) << c.name;
        EXPECT_NE(why.find(c.fault), std::string::npos) << c.name << ": " << why;
    }
}

TEST(LevelsPackedBoard, FixedPiecesAndFloorsSurviveTheRoundTrip) {
    Grid g(4, 3, kFloorNormal, kEmpty);
    g.floor[g.Index(0, 0)] = kFloorNone;
    g.floor[g.Index(3, 2)] = kFloorHome;
    g.occupant[g.Index(1, 1)] = kObstacle;
    g.occupant[g.Index(2, 1)] = kPerson;
    g.occupant[g.Index(1, 0)] = kAcross;
    g.occupant[g.Index(2, 0)] = kRightHalf;
    g.occupant[g.Index(3, 0)] = kUpright;
    g.occupant[g.Index(3, 1)] = kUpHalf;
    auto packed = PackedBoard::From(g);
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->ToGrid(packed->Start()), g);
    auto same = packed->StateOf(g);
    ASSERT_TRUE(same);
    EXPECT_EQ(*same, packed->Start());
    Grid moved = g;
    moved.occupant[g.Index(1, 1)] = kEmpty;  // the obstacle is gone: another board
    EXPECT_FALSE(packed->StateOf(moved));
}

}  // namespace
}  // namespace levels
