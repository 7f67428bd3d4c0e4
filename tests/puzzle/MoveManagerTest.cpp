// The move rules: swipe directions, jump targets, block ranges, refusals.
#include "puzzle/MoveManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "screens/MessageManager.h"
#include "tests/puzzle/BoardFixture.h"

using board_test::Load;

namespace {

class MoveRules : public ::testing::Test {
protected:
    void SetUp() override { moves.UseBoard(&map); }
    void TearDown() override { eng::Scene::Reset(); }

    // Gives every occupied cell a node of its own, as board building does
    // (a block's halves share one).
    void AttachNodes() {
        for (const SquarePtr& cell : *map.GetMapData()) {
            if (cell->obstacle == ObsType::NONE) continue;
            if (cell->obstacle == ObsType::FRIEND_UP)
                cell->obsItem = map.GetData(cell->col, cell->row - 1)->obsItem;
            else if (cell->obstacle == ObsType::FRIEND_RIGHT)
                cell->obsItem = map.GetData(cell->col - 1, cell->row)->obsItem;
            else
                cell->obsItem = eng::Node::Create("piece");
        }
    }

    std::string Target(int col, int row, int dirX, int dirY) {
        SquarePtr t = moves.GetDirTargetData(col, row, dirX, dirY);
        return t ? std::to_string(t->col) + "," + std::to_string(t->row) : "none";
    }

    MapManager map;
    MoveManager moves;
};

// ---------------------------------------------------------------- swipes

TEST_F(MoveRules, SwipeDirection) {
    struct Case {
        eng::Vector3 from, to;
        CRData dir;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 0.5f, 0}, {1, 0}},
        {{2, 2, 0}, {1, 2.5f, 3}, {-1, 0}},
        {{0, 0, 0}, {0.2f, 1, 0}, {0, 1}},
        {{0, 0, 0}, {0.2f, -1, 0}, {0, -1}},
        {{0, 0, 0}, {0.5f, 0.5f, 0}, {0, 1}},     // a tie counts as vertical
        {{0, 0, 0}, {-0.5f, -0.5f, 0}, {0, -1}},  // and downwards
        {{0, 0, 0}, {0.01f, 0, 0}, {0, 0}},       // 0.01 is no swipe
        {{1, 1, 1}, {1.006f, 1.006f, 1}, {0, 0}},
        {{0, 0, 0}, {0.011f, 0, 0}, {1, 0}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        CRData dir = moves.GetPMoveDir(c.from, c.to);
        EXPECT_EQ(dir, c.dir) << "to " << c.to.x << "," << c.to.y << " gave " << dir.col << ","
                              << dir.row;
    }
}

// ---------------------------------------------------------------- jumps

TEST_F(MoveRules, FirstEmptyCellIgnoresFloors) {
    Load(map, {"SIZE 5/1", "12 11 02 00 10"});
    SquarePtr e = moves.GetDirNoneData(0, 0, 1, 0);
    ASSERT_TRUE(e);
    EXPECT_EQ(e, map.GetData(3, 0));  // a hole with nothing on it is empty
    EXPECT_FALSE(moves.GetDirNoneData(1, 0, -1, 0));
    EXPECT_FALSE(moves.GetDirNoneData(0, 0, 0, 1));
    // No direction has no first empty cell.
    EXPECT_FALSE(moves.GetDirNoneData(0, 0, 0, 0));
    EXPECT_FALSE(moves.GetDirNoneData(3, 0, 0, 0));
}

TEST_F(MoveRules, TheWalkEndsAtTheEdgeWhateverTheCellsSay) {
    Load(map, {"SIZE 4/1", "12 11 11 10"});
    // A cell that has lost track of its place must not send the walk back.
    map.GetData(1, 0)->col = 0;
    EXPECT_EQ(moves.GetDirNoneData(0, 0, 1, 0), map.GetData(3, 0));
    map.GetData(3, 0)->obstacle = ObsType::OBS;
    EXPECT_FALSE(moves.GetDirNoneData(0, 0, 1, 0));
}

TEST_F(MoveRules, JumpTargets) {
    // Row 3: a person then empty; row 2: over one obstacle onto a hole;
    // row 1: over an obstacle, a person and a block half; row 0: a run to
    // the edge.
    Load(map, {"SIZE 6/4", "12 10 12 11 10 10", "12 11 00 15 10 10", "12 11 12 13 10 10",
               "12 11 11 11 11 11"});
    struct Case {
        int col, row, dirX, dirY;
        const char* target;
    };
    const Case cases[] = {
        {0, 3, 1, 0, "none"},   // empty neighbour: nothing to jump
        {0, 2, 1, 0, "2,2"},    // over one, onto a hole
        {0, 1, 1, 0, "4,1"},    // over obstacle, person and block half
        {0, 0, 1, 0, "none"},   // the run reaches the edge
        {0, 3, -1, 0, "none"},  // outwards at the edge
        {0, 3, 0, 1, "none"},
        {0, 0, 0, 1, "none"},   // the column is full above it
        {2, 1, 0, 1, "none"},   // empty neighbour above
        {2, 3, 0, -1, "none"},  // (2,2) is a hole with nothing on it: empty
        {2, 3, -1, 0, "none"},
        {2, 3, 1, 0, "4,3"},    // over an obstacle
        {3, 1, 0, 1, "none"},   // a block is no person
        {1, 0, 0, 1, "none"},   // an obstacle is no person, though (1,3) is free
        {4, 3, 1, 0, "none"},   // an empty cell is no person
        {9, 9, 1, 0, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Target(c.col, c.row, c.dirX, c.dirY), c.target)
            << "from " << c.col << "," << c.row << " dir " << c.dirX << "," << c.dirY;
    }
}

TEST_F(MoveRules, JumpsOverPeopleAndBlocksInEveryDirection) {
    Load(map, {"SIZE 3/6", "10 10 10", "10 15 10", "10 13 10", "11 12 11", "10 11 10", "10 10 10"});
    EXPECT_EQ(Target(1, 2, 0, 1), "1,5");   // up over both halves of a vertical block
    EXPECT_EQ(Target(1, 2, 0, -1), "1,0");  // down over an obstacle
    EXPECT_EQ(Target(1, 2, 1, 0), "none");  // an obstacle at the edge
    EXPECT_EQ(Target(1, 2, -1, 0), "none");
    Load(map, {"SIZE 5/1", "10 14 16 12 10"});
    EXPECT_EQ(Target(3, 0, -1, 0), "0,0");  // left over both halves of a block
    Load(map, {"SIZE 5/1", "12 12 12 12 10"});
    EXPECT_EQ(Target(0, 0, 1, 0), "4,0");   // over three other people
    EXPECT_EQ(Target(3, 0, 1, 0), "none");  // a free neighbour is no jump
}

TEST_F(MoveRules, RefusalCauses) {
    Load(map, {"SIZE 4/2", "12 10 10 10", "12 11 11 11"});
    AttachNodes();
    EXPECT_EQ(moves.GetCantMoveCauseID(0, 0, CRData(1, 0)), "FullNeighborTip");
    EXPECT_EQ(moves.GetCantMoveCauseID(0, 0, CRData(0, 1)), "FullNeighborTip");
    EXPECT_EQ(moves.GetCantMoveCauseID(0, 1, CRData(1, 0)), "NoneNeighborTip");
    EXPECT_EQ(moves.GetCantMoveCauseID(0, 1, CRData(0, 1)), "NoneNeighborTip");  // edge
    EXPECT_EQ(moves.GetCantMoveCauseID(0, 0, CRData(-1, 0)), "NoneNeighborTip");
    // Without an occupant node there is nothing to explain.
    EXPECT_EQ(moves.GetCantMoveCauseID(1, 1, CRData(1, 0)), "");
    EXPECT_EQ(moves.GetCantMoveCauseID(7, 7, CRData(1, 0)), "");
    map.GetData(0, 0)->obsItem = nullptr;
    EXPECT_EQ(moves.GetCantMoveCause(0, 0, CRData(1, 0)), "");
    // Where no message service runs the text is the id itself.
    EXPECT_EQ(moves.GetCantMoveCause(0, 1, CRData(1, 0)), "NoneNeighborTip");
}

TEST_F(MoveRules, RefusalTextsComeFromTheMessageTable) {
    SC::ResetForTests();
    SC::InitClass<MessageManager>();
    SC::GetC<MessageManager>()->ReadTable(
        "English", R"({"all":[{"ID":"FullNeighborTip","Language":"Nothing free behind them"},)"
                   R"({"ID":"NoneNeighborTip","Language":"Nothing to jump over"}]})");
    Load(map, {"SIZE 3/1", "12 10 11"});
    AttachNodes();
    EXPECT_EQ(moves.GetCantMoveCause(0, 0, CRData(1, 0)), "Nothing to jump over");
    Load(map, {"SIZE 3/1", "12 11 11"});
    AttachNodes();
    EXPECT_EQ(moves.GetCantMoveCause(0, 0, CRData(1, 0)), "Nothing free behind them");
    SC::ResetForTests();
}

// ---------------------------------------------------------------- blocks

struct ClampCase {
    const char* name;
    std::vector<const char*> level;
    int col, row;
    CRData min, max;
};

class FriendClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(FriendClamp, Range) {
    const ClampCase& c = GetParam();
    MapManager map;
    std::string text;
    for (const char* line : c.level) text += std::string(line) + "\n";
    map.SetMapData(text);
    ASSERT_TRUE(map.GetMapErrors().empty());
    MoveManager moves;
    moves.UseBoard(&map);
    CRData min(9, 9), max(9, 9);
    moves.GetFirendCRClamp(map.GetData(c.col, c.row), min, max);
    EXPECT_EQ(min, c.min) << min.col << "," << min.row;
    EXPECT_EQ(max, c.max) << max.col << "," << max.row;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, FriendClamp,
    ::testing::Values(
        ClampCase{"HorizontalStoppedRight", {"SIZE 7/1", "10 14 16 10 10 11 10"}, 1, 0, {0, 0}, {3, 0}},
        ClampCase{"HorizontalFreeRow", {"SIZE 5/1", "10 14 16 10 10"}, 1, 0, {0, 0}, {3, 0}},
        ClampCase{"HorizontalStoppedLeft", {"SIZE 6/1", "12 10 10 14 16 10"}, 3, 0, {1, 0}, {4, 0}},
        ClampCase{"HorizontalHemmedIn", {"SIZE 4/1", "11 14 16 12"}, 1, 0, {1, 0}, {1, 0}},
        ClampCase{"HorizontalOverHoles", {"SIZE 5/2", "11 11 11 11 11", "00 14 16 00 00"}, 1, 0,
                  {0, 0}, {3, 0}},
        ClampCase{"HorizontalOtherRowsIgnored", {"SIZE 4/2", "11 11 11 11", "10 10 14 16"}, 2, 0,
                  {0, 0}, {2, 0}},
        ClampCase{"VerticalStoppedAbove",
                  {"SIZE 1/7", "10", "11", "10", "10", "15", "13", "10"}, 0, 1, {0, 0}, {0, 3}},
        ClampCase{"VerticalFreeColumn", {"SIZE 2/5", "10 11", "10 11", "15 11", "13 11", "10 11"}, 0,
                  1, {0, 0}, {0, 3}},
        ClampCase{"VerticalStoppedBelow", {"SIZE 1/6", "10", "15", "13", "10", "10", "12"}, 0, 3,
                  {0, 1}, {0, 4}},
        ClampCase{"VerticalOverHoles", {"SIZE 1/4", "00", "15", "13", "00"}, 0, 1, {0, 0}, {0, 2}},
        ClampCase{"NotABlock", {"SIZE 3/1", "12 10 10"}, 0, 0, {0, 0}, {0, 0}},
        ClampCase{"CompanionHalf", {"SIZE 4/1", "10 14 16 10"}, 2, 0, {0, 0}, {0, 0}},
        ClampCase{"NoCell", {"SIZE 2/1", "14 16"}, 5, 0, {0, 0}, {0, 0}}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- facing

TEST_F(MoveRules, MoveDirectionAndFacing) {
    struct Case {
        int col, row, targetCol, targetRow;
        CRData dir;
        float angle;
    };
    const Case cases[] = {
        {1, 1, 1, 4, {0, 1}, 0},     {1, 4, 1, 1, {0, -1}, 180}, {1, 1, 3, 1, {1, 0}, 90},
        {3, 1, 0, 1, {-1, 0}, -90},  {2, 2, 2, 2, {0, -1}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.col) + "," + std::to_string(c.row) + " -> " +
                     std::to_string(c.targetCol) + "," + std::to_string(c.targetRow));
        EXPECT_EQ(moves.GetMoveDir(c.col, c.row, c.targetCol, c.targetRow), c.dir);
        EXPECT_EQ(moves.GetMoveAngle(c.col, c.row, c.targetCol, c.targetRow),
                  eng::Vector3(0, c.angle, 0));
    }
}

TEST_F(MoveRules, WithoutABoardNothingMoves) {
    MoveManager alone;  // no board given and none registered
    CRData min(1, 1), max(1, 1);
    alone.GetFirendCRClamp(nullptr, min, max);
    EXPECT_EQ(min, CRData(0, 0));
    EXPECT_EQ(max, CRData(0, 0));
    EXPECT_FALSE(alone.GetDirTargetData(0, 0, 1, 0));
    EXPECT_FALSE(alone.GetDirNoneData(0, 0, 1, 0));
    EXPECT_EQ(alone.GetCantMoveCause(0, 0, CRData(1, 0)), "");
}

}  // namespace
