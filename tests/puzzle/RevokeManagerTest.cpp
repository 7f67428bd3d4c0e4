// The undo record and taking moves back.
#include "puzzle/RevokeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "tests/puzzle/BoardFixture.h"

using board_test::Grid;
using board_test::Load;

namespace {

using Step = RevokeManager::Step;

// Undo is checked at two levels. A bare RevokeManager shows how moves are kept as
// "col,row,targetCol,targetRow" texts in stepList and read back newest first. The RevokeMoves
// tests then go through the services registered in SC: a move that lands changes the board and
// adds an entry, and Revoke plays the newest entry backwards and drops it. Those tests compare the
// whole board as text, together with stepList, because the two must stay in step.
TEST(RevokeRecord, StoresMovesOldestFirstAndGivesTheNewestBack) {
    RevokeManager revoke;
    EXPECT_FALSE(revoke.GetLastStep());
    EXPECT_FALSE(revoke.GetRevokeStep());

    revoke.StartStore();
    revoke.StoreStep(0, 0, 2, 0);
    revoke.StoreStep(1, 3, 1, 0);
    revoke.StoreStep(12, 10, 9, 10);
    EXPECT_EQ(revoke.stepList, (std::vector<std::string>{"0,0,2,0", "1,3,1,0", "12,10,9,10"}));
    EXPECT_EQ(revoke.GetLastStep(), (Step{12, 10, 9, 10}));
    // The same entry with its ends exchanged: 12,10 to 9,10 is taken back as 9,10 to 12,10.
    EXPECT_EQ(revoke.GetRevokeStep(), (Step{9, 10, 12, 10}));
    // Reading does not consume.
    EXPECT_EQ(revoke.stepList.size(), 3u);

    revoke.ClearAll();
    EXPECT_TRUE(revoke.stepList.empty());
    EXPECT_FALSE(revoke.GetRevokeStep());
    // Leaves an entry behind, so that the empty list below can only come from StartStore itself.
    revoke.StoreStep(3, 0, 3, 2);
    revoke.StartStore();
    EXPECT_TRUE(revoke.stepList.empty());
}

TEST(RevokeRecord, EntriesHaveTheStoredSolutionsForm) {
    MapManager map;
    // The solution line "Step1-3-0-3-2" has to end up as "3,0,3,2", the text StoreStep writes for
    // the same move. The step lies outside the 1/1 board, so reading it does not depend on the
    // cells.
    Load(map, {"Step1-3-0-3-2", "SIZE 1/1", "10"});
    RevokeManager revoke;
    revoke.StoreStep(3, 0, 3, 2);
    EXPECT_EQ(revoke.stepList, map.TipStepList);
}

TEST(RevokeRecord, StepTexts) {
    EXPECT_EQ(RevokeManager::StepText(0, 10, -1, 2), "0,10,-1,2");
    EXPECT_EQ(RevokeManager::ParseStep("0,10,-1,2"), (Step{0, 10, -1, 2}));
    // In turn: no text, too few numbers, too many, a letter, the wrong separator, and a number too
    // large for a 32-bit int. Each must give no step rather than a partly filled one.
    for (const char* bad : {"", "1,2,3", "1,2,3,4,5", "1,x,3,4", "1;2;3;4", "1,2,3,99999999999"})
        EXPECT_FALSE(RevokeManager::ParseStep(bad)) << bad;
}

// Undo through the registered services, moves landing at once.
class RevokeMoves : public ::testing::Test {
protected:
    // The registry and scene are emptied before the services are registered, so nothing from an
    // earlier test is found. The three pointers are fetched again each time because the reset
    // drops the previous registrations.
    void SetUp() override {
        SC::ResetForTests();
        eng::Scene::Reset();
        SC::InitClass<MapManager>();
        SC::InitClass<MoveManager>();
        SC::InitClass<RevokeManager>();
        map = SC::GetC<MapManager>();
        moves = SC::GetC<MoveManager>();
        revoke = SC::GetC<RevokeManager>();
    }
    void TearDown() override {
        SC::ResetForTests();
        eng::Scene::Reset();
    }

    // Loads a board whose pieces can move: MoveToTarget refuses a cell without a node, so tests
    // that expect moves to land start here and not with Load alone.
    void LoadWithNodes(std::initializer_list<const char*> lines) {
        Load(*map, lines);
        for (const SquarePtr& cell : *map->GetMapData()) {
            // The second half of a block takes the node of the half below it or to its left. That
            // half must have its node already, so this relies on GetMapData listing it earlier.
            if (cell->obstacle == ObsType::FRIEND_UP)
                cell->obsItem = map->GetData(cell->col, cell->row - 1)->obsItem;
            else if (cell->obstacle == ObsType::FRIEND_RIGHT)
                cell->obsItem = map->GetData(cell->col - 1, cell->row)->obsItem;
            else if (cell->obstacle != ObsType::NONE)
                cell->obsItem = eng::Node::Create("piece");
        }
        revoke->StartStore();
    }

    MapManager* map = nullptr;
    MoveManager* moves = nullptr;
    RevokeManager* revoke = nullptr;
};

TEST_F(RevokeMoves, BoardParentsAreFoundOrMade) {
    EXPECT_TRUE(map->peopleParent);
    EXPECT_EQ(map->peopleParent->Name(), "PeopleParent");
    EXPECT_EQ(map->tipParent->Name(), "TipParent");
    // Parents already in the scene are used as they are.
    SC::ResetForTests();
    // Removes the parents made during SetUp, so the PeopleParent found below can only be the one
    // created here.
    eng::Scene::Reset();
    eng::Node* game = eng::Node::Create("GameParent");
    eng::Node* people = eng::Node::Create("PeopleParent", game);
    MapManager fresh;
    // PeopleParent is found by name although it sits under GameParent; HomeFloorParent is absent,
    // so it is made at the top of the scene.
    fresh.Init();
    EXPECT_EQ(fresh.peopleParent, people);
    EXPECT_EQ(fresh.homeFloorParent->Parent(), nullptr);
    EXPECT_EQ(fresh.homeFloorParent->Name(), "HomeFloorParent");
}

TEST_F(RevokeMoves, ThreeUndosRestoreTheStartAndAFourthDoesNothing) {
    // The first line is the upper row, row 1, and Grid prints in the same order. Row 0 goes from
    // "10 11 14 16 12" to "12 11 14 16 10" with the first move and to "12 11 10 14 16" with the
    // second.
    LoadWithNodes({"SIZE 5/2", "12 11 10 10 10", "10 11 14 16 12"});
    const std::string start = Grid(*map);

    moves->MoveToTarget(4, 0, 0, 0);  // over a block and an obstacle
    moves->MoveToTarget(2, 0, 3, 0);  // the block slides right
    moves->MoveToTarget(0, 1, 2, 1);
    EXPECT_EQ(Grid(*map), "10 11 12 10 10/12 11 10 14 16");
    EXPECT_EQ(revoke->stepList, (std::vector<std::string>{"4,0,0,0", "2,0,3,0", "0,1,2,1"}));

    revoke->Revoke(true);
    EXPECT_EQ(Grid(*map), "12 11 10 10 10/12 11 10 14 16");
    revoke->Revoke(false);
    revoke->Revoke(true);
    EXPECT_EQ(Grid(*map), start);
    EXPECT_TRUE(revoke->stepList.empty());

    revoke->Revoke(true);
    EXPECT_EQ(Grid(*map), start);
    EXPECT_TRUE(revoke->stepList.empty());
}

TEST_F(RevokeMoves, AJumpIsTakenBackOverTheSameObstacle) {
    LoadWithNodes({"SIZE 3/1", "12 11 20"});
    eng::Node* person = map->GetData(0, 0)->obsItem.Get();
    moves->MoveToTarget(0, 0, 2, 0);
    // Only the second digit, the occupant, travels. The floor digit stays with its cell, so 12
    // becomes 10 and 20 becomes 22.
    EXPECT_EQ(Grid(*map), "10 11 22");
    EXPECT_EQ(revoke->GetRevokeStep(), (Step{2, 0, 0, 0}));
    // The way back is a real jump: the rules find the start cell again.
    SquarePtr back = moves->GetDirTargetData(2, 0, -1, 0);
    ASSERT_TRUE(back);
    EXPECT_EQ(back, map->GetData(0, 0));

    revoke->Revoke(true);
    EXPECT_EQ(Grid(*map), "12 11 20");
    EXPECT_EQ(map->GetData(0, 0)->obsItem, person);
    EXPECT_TRUE(revoke->stepList.empty());
}

TEST_F(RevokeMoves, ABlockSlidesBackAndNothingIsAppended) {
    LoadWithNodes({"SIZE 5/1", "12 14 16 10 10"});
    eng::Node* block = map->GetData(1, 0)->obsItem.Get();
    revoke->StoreStep(9, 9, 9, 8);  // an earlier move stays in the record
    moves->MoveToTarget(1, 0, 3, 0);
    EXPECT_EQ(Grid(*map), "12 10 10 14 16");
    ASSERT_EQ(revoke->stepList.size(), 2u);

    // Plays 3,0 to 1,0. If this slide were recorded like an ordinary move, the list would not
    // shrink to the earlier entry alone.
    revoke->Revoke(true);
    EXPECT_EQ(Grid(*map), "12 14 16 10 10");
    EXPECT_EQ(map->GetData(1, 0)->obsItem, block);
    EXPECT_EQ(map->GetData(2, 0)->obsItem, block);
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"9,9,9,8"});
}

TEST_F(RevokeMoves, AMoveOfACellWithoutNodeIsAnError) {
    eng::LogCapture log;
    // Load attaches no nodes, so the first move is refused although the jump itself would be
    // legal; the second starts off the board.
    Load(*map, {"SIZE 3/1", "12 11 10"});
    moves->MoveToTarget(0, 0, 2, 0);
    moves->MoveToTarget(7, 0, 2, 0);
    EXPECT_EQ(Grid(*map), "12 11 10");
    EXPECT_TRUE(revoke->stepList.empty());
    // The text means "move error" and is logged once for each refused move.
    EXPECT_EQ(log.Texts(eng::LogLevel::Error), (std::vector<std::string>{"移动错误", "移动错误"}));
}

TEST_F(RevokeMoves, AFinishedMoveTheBoardRefusesChangesNothing) {
    eng::LogCapture log;
    LoadWithNodes({"SIZE 3/1", "12 11 20"});
    const MoveParam refused[] = {
        {1, 0, 2, 0, false},   // the obstacle never moves
        {2, 0, 0, 0, false},   // no piece there
        {0, 0, 5, 0, false},   // off the board
        {-1, 0, 2, 0, true},   // no such cell
    };
    // MoveFinished is called directly, without MoveToTarget before it, so the refusal has to come
    // from the landing step itself.
    for (const MoveParam& move : refused) moves->MoveFinished(move);
    EXPECT_EQ(Grid(*map), "12 11 20");
    EXPECT_TRUE(revoke->stepList.empty());
    EXPECT_EQ(log.Texts(eng::LogLevel::Error).size(), 4u);

    // A valid move straight after the refusals still lands and is recorded.
    moves->MoveFinished({0, 0, 2, 0, false});
    EXPECT_EQ(Grid(*map), "10 11 22");
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"0,0,2,0"});
}

TEST_F(RevokeMoves, WithoutTheMoveServiceUndoKeepsTheRecord) {
    RevokeManager alone;  // the registry below holds no move service
    SC::ResetForTests();
    alone.StoreStep(0, 0, 2, 0);
    // The entry may be dropped only once the move can be carried out; otherwise the record would
    // lose a step the board still shows.
    alone.Revoke(true);
    EXPECT_EQ(alone.stepList, std::vector<std::string>{"0,0,2,0"});
}

}  // namespace
