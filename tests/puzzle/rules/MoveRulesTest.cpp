// The rules library on a board of its own: the level text, the jump and
// slide rules, the exchanges that apply a move, and the win counts. Linked
// without the scene, the registry or the screens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/rules/Board.h"
#include "puzzle/rules/LevelTextReader.h"
#include "puzzle/rules/MoveRules.h"

namespace {

rules::LevelBoard Board(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    rules::Level level;
    LevelTextReader(level).Read(text);
    return rules::LevelBoard(std::move(level));
}

// Row 0 as digits, left to right.
std::string Row(const rules::LevelBoard& board, int row = 0) {
    std::string out;
    for (int col = 0; col < board.Cols(); ++col) {
        const rules::Cell* cell = board.CellAt(col, row);
        if (!out.empty()) out += ' ';
        out += std::to_string(static_cast<int>(cell->floor)) + std::to_string(static_cast<int>(cell->obstacle));
    }
    return out;
}

TEST(MoveRules, AJumpGoesOverEveryOccupiedCellToTheFirstEmptyOne) {
    struct Case {
        const char* row;
        int dirX;
        int landsOn;  // -1: no jump
        const char* refusal;
    };
    const Case cases[] = {
        {"12 11 12 13 10", 1, 4, ""},            // an obstacle, a person, a block half
        {"12 11 20", 1, 2, ""},                  // onto a home
        {"12 10 11 10", 1, -1, "NoneNeighborTip"},  // nothing next to it to jump
        {"12 11 11", 1, -1, "FullNeighborTip"},  // the run reaches the edge
        {"12 11 10", -1, -1, "NoneNeighborTip"},  // off the board
        {"12 11 00", 1, 2, ""},                  // a cell with no floor is a landing cell
        {"11 11 10", 1, -1, "FullNeighborTip"},  // no person: no jump, whatever the neighbour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        auto board = Board({"SIZE " + std::to_string((std::string(c.row).size() + 1) / 3) + "/1", c.row});
        const rules::Cell* target = rules::JumpTarget(board, 0, 0, c.dirX, 0);
        EXPECT_EQ(target ? target->col : -1, c.landsOn);
        if (!target) {
            EXPECT_EQ(rules::RefusalID(board, 0, 0, CRData(c.dirX, 0)), c.refusal);
        }
    }
    auto board = Board({"SIZE 3/1", "12 11 10"});
    EXPECT_EQ(rules::JumpTarget(board, 0, 0, 0, 0), nullptr);  // no direction
}

TEST(MoveRules, ABlockSlidesOverEmptyCellsAndAMoveMovesItsLeadingHalfFirst) {
    auto board = Board({"SIZE 6/1", "10 14 16 10 10 11"});
    CRData min, max;
    rules::FriendRange(board, *board.CellAt(1, 0), min, max);
    EXPECT_EQ(min, CRData(0, 0));
    EXPECT_EQ(max, CRData(3, 0));
    auto plan = rules::SwapPlan(board, 1, 0, 3, 0);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].col, 2);  // the right half leads to the right
    EXPECT_TRUE(board.SwapMapData(1, 0, 3, 0));
    EXPECT_EQ(Row(board), "10 10 10 14 16 11");
    EXPECT_TRUE(board.SwapMapData(3, 0, 0, 0));
    EXPECT_EQ(Row(board), "14 16 10 10 10 11");
    // The companion half, the block's own place, a move off the board: nothing.
    bool offBoard = false;
    EXPECT_FALSE(board.SwapMapData(1, 0, 3, 0));
    EXPECT_FALSE(board.SwapMapData(0, 0, 0, 0));
    EXPECT_TRUE(rules::SwapPlan(board, 0, 0, 5, 0, &offBoard).empty());
    EXPECT_TRUE(offBoard);
    EXPECT_EQ(Row(board), "14 16 10 10 10 11");
}

TEST(MoveRules, SwipesDirectionsFacingsAndTheWinCounts) {
    EXPECT_EQ(rules::SwipeDir(0.005f, 0.005f, 0.0f), CRData(0, 0));
    EXPECT_EQ(rules::SwipeDir(0.0f, 0.0f, 0.02f), CRData(0, -1));  // long enough, yet no x or y: down
    EXPECT_EQ(rules::SwipeDir(-1.0f, 1.0f, 0.0f), CRData(0, 1));   // a tie is vertical
    EXPECT_EQ(rules::SwipeDir(-2.0f, 1.0f, 0.0f), CRData(-1, 0));
    EXPECT_EQ(rules::MoveDir(1, 1, 1, 1), CRData(0, -1));
    EXPECT_EQ(rules::MoveAngle(0, 0, 0, 3), 0.0f);
    EXPECT_EQ(rules::MoveAngle(0, 0, 2, 0), 90.0f);
    EXPECT_EQ(rules::MoveAngle(2, 0, 0, 0), -90.0f);
    EXPECT_EQ(rules::MoveAngle(0, 3, 0, 0), 180.0f);

    auto board = Board({"SIZE 3/2", "22 10 10", "12 11 20"});
    EXPECT_EQ(rules::PeopleCount(board), 2);
    EXPECT_EQ(rules::InHomeCount(board), 1);
    EXPECT_EQ(rules::InHomeCount(rules::LevelBoard()), 0);
}

}  // namespace
