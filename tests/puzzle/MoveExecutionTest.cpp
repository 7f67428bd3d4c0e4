// Move execution in the running game: locks during a move, the order of
// what a finished move changes, block releases, refusals and undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/GameModeManager.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/GameSession.h"

namespace {

using board_test::Grid;

// Plays whole moves in a game session and checks what they leave behind: input locks, board grid,
// undo record and step count. A test loads a board with Play, starts a move or an undo, lets it
// finish with Settle and compares the grid, whose rows read top first like the level text. A
// person's jump holds the locks and changes the board on landing, while a released block changes
// the board at once and slides afterwards. Expectations placed before Settle or StepFor look at a
// move still under way, so their position matters.
class MoveExecution : public game_test::GameSession {};

TEST_F(MoveExecution, APersonsMoveLocksInputUntilItLandsThenChangesBoardRecordAndCount) {
    Play({"SIZE 5/1", "12 11 11 20 10"});
    eng::Node* person = Piece(0, 0);
    ASSERT_NE(person, nullptr);

    moves->MoveToTarget(0, 0, 3, 0);
    EXPECT_TRUE(ControlManager::stop);
    EXPECT_TRUE(SC::Btn_Interactable);
    EXPECT_TRUE(moves->IsMoving());
    // The board shows the person on its start cell until it has landed.
    EXPECT_EQ(Grid(*map), "12 11 11 20 10");

    // Nothing else starts meanwhile: a second move, an undo.
    {
        eng::LogCapture log;
        moves->MoveToTarget(0, 0, 3, 0);
        // A well-formed entry gives Revoke something to take. It must still be there afterwards,
        // which shows that the undo was turned away and did not consume it.
        revoke->StoreStep(4, 0, 4, 0);
        revoke->Revoke(true);
        EXPECT_EQ(revoke->stepList, std::vector<std::string>{"4,0,4,0"});
        EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
        // Empties the record again, so that the list checked after landing holds the real move
        // alone.
        revoke->StartStore();
    }

    Settle();
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_FALSE(SC::Btn_Interactable);
    // The occupant digit travels and the floor digit stays: 12 at column 0 becomes 10, and the
    // home floor 20 at column 3 becomes 22.
    EXPECT_EQ(Grid(*map), "10 11 11 22 10");
    EXPECT_EQ(Piece(3, 0), person);
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"0,0,3,0"});
    EXPECT_EQ(MoveStep(), 1);
    eng::Vector3 landed = map->GetPosByCR(3, 0);
    // Column 3 is a home floor, where a landed person rests at its own height, so the cell's y is
    // replaced before comparing.
    landed.y = animations->Land_Floor_Home_Y;
    EXPECT_NEAR((person->LocalPosition() - landed).Magnitude(), 0.0f, 1e-5f);
}

TEST_F(MoveExecution, UndosPlayEachMoveBackUntilTheStartAndThenDoNothing) {
    Play({"SIZE 5/2", "12 11 10 10 10", "10 11 14 16 12"});
    const std::string start = Grid(*map);
    eng::Node* block = Piece(2, 0);

    moves->MoveToTarget(4, 0, 0, 0);  // over a block and an obstacle
    Settle();
    moves->MoveToTarget(2, 0, 3, 0);  // the block slides right
    Settle();
    moves->MoveToTarget(0, 1, 2, 1);
    Settle();
    EXPECT_EQ(Grid(*map), "10 11 12 10 10/12 11 10 14 16");
    EXPECT_EQ(MoveStep(), 3);

    revoke->Revoke(true);
    EXPECT_TRUE(moves->IsMoving());  // the way back is a real jump
    Settle();
    EXPECT_EQ(Grid(*map), "12 11 10 10 10/12 11 10 14 16");
    EXPECT_EQ(MoveStep(), 2);
    revoke->Revoke(true);
    Settle();
    StepFor(0.3f);  // the block's slide back
    EXPECT_NEAR((block->LocalPosition() - map->GetPosByCR(2, 0)).Magnitude(), 0.0f, 1e-5f);
    // This jump needs the block back on columns 2 and 3: from column 0 it crosses 11, 14 and 16
    // and lands on 4. With the block still on 3 and 4 the first empty cell would be column 2, so
    // undo has to run newest first.
    revoke->Revoke(true);
    Settle();
    EXPECT_EQ(Grid(*map), start);
    EXPECT_EQ(MoveStep(), 0);
    EXPECT_TRUE(revoke->stepList.empty());

    revoke->Revoke(true);
    Settle();
    EXPECT_EQ(Grid(*map), start);
    EXPECT_EQ(MoveStep(), 0);
}

TEST_F(MoveExecution, AReleasedBlockSettlesOnTheNearestCellAnExactHalfGoingToTheEvenOne) {
    struct Case {
        float dragged;  // cells, along the block's axis
        int anchor;     // the anchor's column afterwards
    };
    // Exact halves go to the even column: 0.5 to 0, 1.5 and 2.5 both to 2, 3.5 to 4. The cases
    // 0.49 and 0.51 round normally on either side. Column 4 is the last possible anchor on six
    // cells, since the right half needs column 5.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {0.49f, 0}, {0.51f, 1}, {1.2f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dragged);
        Play({"SIZE 6/1", "14 16 10 10 10 10"});
        eng::Node* block = Piece(0, 0);
        const eng::Vector3 home = map->GetPosByCR(0, 0);
        block->SetLocalPosition(home + eng::Vector3(c.dragged * map->squareWidth, 0, 0));
        moves->CheckMoveFriend(block->LocalPosition(), CRData(0, 0));
        // A block's move changes the board at once and leaves input free.
        EXPECT_FALSE(ControlManager::stop);
        EXPECT_FALSE(SC::Btn_Interactable);
        EXPECT_EQ(Piece(c.anchor, 0), block);
        // Settling back on the start column is no move, so 0.5 and 0.49 leave the record empty.
        EXPECT_EQ(revoke->stepList.size(), c.anchor == 0 ? 0u : 1u);
        StepFor(0.25f);
        EXPECT_NEAR((block->LocalPosition() - map->GetPosByCR(c.anchor, 0)).Magnitude(), 0.0f, 1e-5f);
    }
}

TEST_F(MoveExecution, AVerticalBlockSettlesAlongItsColumnAndAnUndraggedOneDoesNothing) {
    Play({"SIZE 1/4", "10", "10", "15", "13"});
    eng::Node* block = Piece(0, 0);
    moves->CheckMoveFriend({}, CRData(0, 0));  // never dragged
    EXPECT_EQ(eng::Tweens::PlayingCount(), 0u);
    EXPECT_TRUE(revoke->stepList.empty());

    // The drag of 1.6 along z is nearest to row 2, the highest anchor that leaves room for the
    // upper half in four rows.
    block->SetLocalPosition(map->GetPosByCR(0, 0) + eng::Vector3(0, 0, 1.6f));
    // The position argument is empty here, yet the block lands on row 2: the node's own position
    // decides.
    moves->CheckMoveFriend({}, CRData(0, 0));
    EXPECT_EQ(Grid(*map), "15/13/10/10");
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"0,0,0,2"});
}

TEST_F(MoveExecution, WhileAHintRunsADraggedBlockSlidesBackAndOnlyTheHintedMoveRuns) {
    Play({"Step1-3-0-5-0", "SIZE 6/1", "14 16 10 12 11 10"});
    // Setting TipStep to 1 puts the game in the hint state, with the level's Step1 line (3,0 to
    // 5,0) as the hinted move.
    role->SetRoleTempData("TipStep", 1);
    ASSERT_TRUE(moves->IsTiping());
    eng::Node* block = Piece(0, 0);
    const eng::Vector3 home = map->GetPosByCR(0, 0);
    block->SetLocalPosition(home + eng::Vector3(1.2f, 0, 0));
    moves->CheckMoveFriend({}, CRData(0, 0));
    EXPECT_FALSE(moves->IsTipStep);
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_EQ(Grid(*map), "14 16 10 12 11 10");
    StepFor(0.2f);
    EXPECT_GT((block->LocalPosition() - home).Magnitude(), 1e-3f);  // still on its way back
    // The two waits add up to 0.32 seconds, which brackets the slide: unfinished at 0.2, home by
    // 0.32.
    StepFor(0.12f);
    EXPECT_NEAR((block->LocalPosition() - home).Magnitude(), 0.0f, 1e-5f);
    EXPECT_TRUE(revoke->stepList.empty());

    moves->MoveToTarget(3, 0, 5, 0);
    EXPECT_TRUE(moves->IsTipStep);
    Settle();
    EXPECT_EQ(Grid(*map), "14 16 10 10 11 12");
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"3,0,5,0"});
}

TEST_F(MoveExecution, AnUndoThatLeavesEveryPersonAtHomeDoesNotWin) {
    // The person starts on a home floor (22), so the undone board has everyone at home with no
    // move counted. The mode must stay in play and the stored level must not advance.
    Play({"SIZE 3/1", "22 11 10"});
    auto* modes = SC::GetC<GameModeManager>();
    modes->SetMode("NormalMode");
    modes->mState = GameState::START;
    const eng::Json level = role->GetRoleData("Level", 0);
    moves->MoveToTarget(0, 0, 2, 0);
    Settle();
    EXPECT_EQ(MoveStep(), 1);
    revoke->Revoke(true);
    Settle();
    EXPECT_EQ(Grid(*map), "22 11 10");  // every person at home again
    EXPECT_EQ(MoveStep(), 0);
    EXPECT_TRUE(modes->IsGame());
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_EQ(eng::JsonText(role->GetRoleData("Level", 0)), eng::JsonText(level));
}

TEST_F(MoveExecution, AMoveTheBoardRefusesIsNeitherRecordedNorCounted) {
    Play({"SIZE 3/1", "12 11 10"});
    eng::LogCapture log;
    moves->MoveStart();
    // Feeds the landing by hand, with column 5 outside the three-cell board. The refusal must
    // still leave input unlocked, or the player could not go on. The numbers are spelled as int32
    // because MoveFinished checks the types of its parameters.
    moves->MoveFinished({std::int32_t{0}, std::int32_t{0}, std::int32_t{5}, std::int32_t{0}, false});
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_FALSE(SC::Btn_Interactable);
    EXPECT_EQ(Grid(*map), "12 11 10");
    EXPECT_TRUE(revoke->stepList.empty());
    EXPECT_EQ(MoveStep(), 0);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "MoveFinished: the board refuses the move 0,0,5,0"));
}

TEST_F(MoveExecution, AnUndoEntryThatIsNoMoveIsDroppedAndUndoGoesOn) {
    Play({"SIZE 3/1", "12 11 10"});
    moves->MoveToTarget(0, 0, 2, 0);
    Settle();
    // Both bad entries lie above the real move. One Revoke drops the empty text, then 2,0,x,0,
    // with a warning for each, and goes on to play 0,0,2,0 back.
    revoke->stepList.push_back("2,0,x,0");
    revoke->stepList.push_back("");
    eng::LogCapture log;
    revoke->Revoke(true);
    Settle();
    EXPECT_EQ(Grid(*map), "12 11 10");
    EXPECT_TRUE(revoke->stepList.empty());
    EXPECT_EQ(MoveStep(), 0);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 2u);
}

TEST_F(MoveExecution, MovesOfCellsWithoutAMovablePieceAreErrors) {
    Play({"SIZE 3/1", "11 10 00"});
    eng::LogCapture log;
    moves->MoveToTarget(1, 0, 2, 0);  // no piece
    moves->MoveToTarget(0, 0, 1, 0);  // an obstacle never moves
    moves->MoveToTarget(9, 0, 1, 0);  // off the board
    // A refusal also needs a movable piece to act on, so asking for one on an empty cell gives the
    // same error as the three moves above.
    moves->CantMoveToTarget(1, 0, CRData(1, 0));
    EXPECT_EQ(log.Texts(eng::LogLevel::Error), (std::vector<std::string>(4, "移动错误")));
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_EQ(Grid(*map), "11 10 00");
}

TEST_F(MoveExecution, ASwipeEitherJumpsOrRefusesAndATinyOneDoesNothing) {
    Play({"SIZE 4/1", "12 11 10 10"});
    // Both components stay below the swipe threshold of 0.01, so neither a jump nor a refusal
    // starts.
    moves->CheckMovePeople({0, 0, 0}, {0.005f, 0.005f, 0}, CRData(0, 0));
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_EQ(AnimationManager::TipNode, nullptr);

    // The larger component is x, so this is a swipe to the left from column 0. The refusal takes
    // the input lock as well and shows a tip node, and it has to settle before the next swipe.
    moves->CheckMovePeople({0, 0, 0}, {-0.5f, 0.1f, 0}, CRData(0, 0));  // off the board: refused
    EXPECT_TRUE(ControlManager::stop);
    ASSERT_TRUE(AnimationManager::TipNode);
    Settle();
    EXPECT_EQ(Grid(*map), "12 11 10 10");

    moves->CheckMovePeople({0, 0, 0}, {0.5f, 0.1f, 0}, CRData(0, 0));
    Settle();
    EXPECT_EQ(Grid(*map), "10 11 12 10");
}

}  // namespace
