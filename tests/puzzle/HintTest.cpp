// Hints: a batch of moves of the stored solution marked one after the
// other, only the hinted move allowed while it runs, the batch paid for
// once and replayed in later attempts.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "tests/puzzle/LevelFlowFixture.h"

namespace {

class HintTest : public LevelFlowFixture {
protected:
    static eng::Vector3 TipPos() { return Map()->TipNode->LocalPosition(); }
};

TEST_F(HintTest, APurchaseGivesABatchAndACompletedBatchStaysPaid) {
    Boot();
    Play(1);
    ASSERT_TRUE(Moves()->CheckCanStartTip());
    Moves()->StartTip();
    EXPECT_EQ(Temp("TipStep"), 3);
    EXPECT_TRUE(Moves()->IsTiping());
    EXPECT_FALSE(Moves()->CheckCanStartTip());  // the button hides while it runs
    Move(0, 0, 2, 0);
    Move(2, 0, 4, 0);
    EXPECT_EQ(Temp("TipStep"), 1);
    EXPECT_EQ(Stored("TipStep.1"), 0);  // not counted before the batch is complete
    Move(4, 0, 6, 0);
    EXPECT_EQ(Temp("TipStep"), 0);
    EXPECT_EQ(Stored("TipStep.1"), 3);
    EXPECT_EQ(Map()->TipNode, nullptr);  // nothing marked between batches
    // Buying again: 3 + 3 paid - 3 made.
    Moves()->StartTip();
    EXPECT_EQ(Temp("TipStep"), 3);
}

TEST_F(HintTest, AfterARestartThePaidMovesReplayForFreeWithTheNewBatch) {
    Boot();
    Role()->SetRoleData("TipStep.1", 3);
    Play(1);
    Moves()->StartTip();
    EXPECT_EQ(Temp("TipStep"), 6);
    // Four solution steps: the level is won after the fourth, the batch
    // unfinished, so nothing more is counted.
    Move(0, 0, 2, 0);
    Move(2, 0, 4, 0);
    Move(4, 0, 6, 0);
    Move(0, 1, 2, 1);
    EXPECT_EQ(Stored("Level"), 2);
    EXPECT_EQ(Stored("TipStep.1"), 3);
}

TEST_F(HintTest, AHugePaidCountFromADamagedSaveStaysWithin32Bits) {
    Boot();
    Role()->SetRoleData("TipStep.1", 1e12);
    Play(1);
    Moves()->StartTip();
    EXPECT_EQ(Temp("TipStep"), 2147483647.0);
    Move(0, 0, 2, 0);
    EXPECT_EQ(Temp("TipStep"), 2147483646.0);
}

TEST_F(HintTest, AnUnhintedMoveSwitchesHintsOffForTheAttemptEvenAfterUndo) {
    Boot();
    Play(1);
    Move(0, 1, 2, 1);  // a valid move, not the solution's first
    EXPECT_EQ(Temp("TipStep"), -1);
    Undo();
    EXPECT_EQ(Temp("TipStep"), -1);
    EXPECT_FALSE(Moves()->CheckCanStartTip());
    Moves()->StartTip();
    EXPECT_EQ(Temp("TipStep"), -1);
    EXPECT_EQ(Map()->TipNode, nullptr);
    // The next attempt may buy again.
    Modes()->GetCurrentMode()->Restart();
    EXPECT_TRUE(Moves()->CheckCanStartTip());
}

TEST_F(HintTest, ATutorialLevelOrAnUsedUpOrLeftSolutionOffersNoHint) {
    Boot();
    Play(3);  // "4" in the tutorial list
    EXPECT_TRUE(Moves()->GetTipStep().has_value());
    EXPECT_FALSE(Moves()->CheckCanStartTip());

    Play(1);
    Role()->SetRoleTempData("TipStep", 0);
    // Left the solution: the record no longer is its prefix.
    SC::GetC<RevokeManager>()->stepList = {"0,1,2,1"};
    EXPECT_FALSE(Moves()->GetTipStep().has_value());
    // Used up.
    SC::GetC<RevokeManager>()->stepList = {"0,0,2,0", "2,0,4,0", "4,0,6,0", "0,1,2,1"};
    EXPECT_FALSE(Moves()->GetTipStep().has_value());
    // A level without steps.
    Map()->SetMapData("SIZE 3/1\n12 11 20\n");
    SC::GetC<RevokeManager>()->stepList.clear();
    EXPECT_FALSE(Moves()->CheckCanStartTip());
}

TEST_F(HintTest, WhileAHintRunsOnlyTheHintedMoveRunsAndMovesTheMarkers) {
    Boot();
    Play(1);
    Moves()->StartTip();
    Step(2);
    ASSERT_TRUE(Map()->TipNode);
    eng::NodeRef firstMarker = Map()->TipNode;
    EXPECT_EQ(firstMarker->Parent(), Map()->tipParent.Get());
    EXPECT_EQ(TipPos(), Map()->GetPosByCR(0, 0));
    eng::Animator* blink = eng::FindAnimator(Map()->GetData(0, 0)->obsItem.Get());
    ASSERT_NE(blink, nullptr);
    EXPECT_TRUE(blink->GetBool("Blink"));

    // Another valid jump is ignored: nothing moves, the markers stay.
    Move(0, 1, 2, 1);
    EXPECT_EQ(Occupant(0, 1), static_cast<int>(ObsType::PEOPLE));
    EXPECT_EQ(Temp("MoveStep"), 0);
    EXPECT_EQ(Map()->TipNode, firstMarker);
    // Undo is refused too.
    Undo();
    EXPECT_EQ(Temp("TipStep"), 3);

    Move(0, 0, 2, 0);
    Step(2);
    ASSERT_TRUE(Map()->TipNode);
    EXPECT_EQ(TipPos(), Map()->GetPosByCR(2, 0));
    EXPECT_NEAR(Map()->TipNode->LocalEulerAngles().y, 180.0f, 1e-3f);  // arrow points right
    EXPECT_EQ(Temp("TipStep"), 2);
}

TEST_F(HintTest, ABlockHintShowsTheBlockInItsTargetPlaceAndTheArrowOnItsAnchor) {
    Boot();
    Play(2);
    Moves()->StartTip();
    Step(2);
    ASSERT_TRUE(Map()->FriendTipNode);
    ASSERT_TRUE(Map()->TipNode);
    EXPECT_EQ(Map()->FriendTipNode->Name(), "friend2_1_tip");
    EXPECT_EQ(Map()->FriendTipNode->Parent(), Map()->friendParent.Get());
    EXPECT_EQ(Map()->FriendTipNode->LocalPosition(), Map()->GetPosByCR(3, 0));
    EXPECT_EQ(TipPos(), Map()->GetPosByCR(1, 0));
    EXPECT_NEAR(Map()->TipNode->LocalEulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(HintTest, MarkingAHalfOfABlockPlacesTheBlockByItsAnchor) {
    Boot();
    Play(2);
    Step(2);
    struct Case {
        int col, row, targetCol, targetRow;
        const char* board;  // the block's two rows, top first
        const char* marker;
        int markerCol, markerRow;
    };
    for (const Case& c : {Case{2, 0, 4, 0, "10 10 10 10 10\n10 14 16 10 10\n", "friend2_1_tip", 3, 0},
                          Case{1, 1, 1, 2, "10 10 10 10 10\n10 15 10 10 10\n10 13 10 10 10\n", "friend1_2_tip", 1, 1},
                          Case{1, 0, 1, 1, "10 10 10 10 10\n10 15 10 10 10\n10 13 10 10 10\n", "friend1_2_tip", 1, 1}}) {
        SCOPED_TRACE(c.marker);
        std::string rows = c.board;
        int height = static_cast<int>(std::count(rows.begin(), rows.end(), '\n'));
        Map()->SetMapData("SIZE 5/" + std::to_string(height) + "\n" + rows);
        Moves()->DoTip(c.col, c.row, c.targetCol, c.targetRow);
        Step(2);
        ASSERT_TRUE(Map()->FriendTipNode);
        EXPECT_EQ(Map()->FriendTipNode->Name(), c.marker);
        EXPECT_EQ(Map()->FriendTipNode->LocalPosition(), Map()->GetPosByCR(c.markerCol, c.markerRow));
    }
    Map()->ClearTipNode();
    EXPECT_EQ(Map()->TipNode, nullptr);
    EXPECT_EQ(Map()->FriendTipNode, nullptr);
}

}  // namespace
