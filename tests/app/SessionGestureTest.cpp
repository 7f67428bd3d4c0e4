// `swipe` and `drag` on boards of the running game: the gestures go in as
// pointer events through the camera, and the game's own touch input turns
// them into moves.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/session/Session.h"
#include "app/session/SessionCommands.h"
#include "tests/support/GameSession.h"

namespace {

// Plays gesture commands on small boards and checks where the pieces end up. Play loads a board
// from text, Line checks and runs one command and then lets the game settle, and At reads the
// resulting cell from the map. MoveStep tells whether the game counted a move, which separates a
// gesture that did something from one that was refused or had no effect.
class SessionGesture : public game_test::GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        out = std::tmpfile();
        runner = std::make_unique<session::Session>(out);
    }
    void TearDown() override {
        // The session was given `out`, so it goes first, then the file is closed.
        runner.reset();
        std::fclose(out);
        GameSession::TearDown();
    }

    // Runs a script line; "" on success.
    std::string Line(const std::string& line) {
        std::vector<std::string> words;
        std::string error;
        EXPECT_TRUE(session::SplitWords(line, &words, &error));
        // A line that fails this check returns at once, so it never reaches the board.
        error = session::CheckCommand(words);
        if (!error.empty()) return error;
        error = session::RunCommand(*runner, words);
        // Lets the move play out before the caller reads the board; this also happens when the
        // command returned an error.
        Settle();
        return error;
    }

    // The cell must be on the board, since the map's result is used unchecked.
    ObsType At(int col, int row) const { return map->GetData(col, row)->obstacle; }

    std::FILE* out = nullptr;
    std::unique_ptr<session::Session> runner;
};

}  // namespace

TEST_F(SessionGesture, ASwipeJumpsThePersonInItsDirection) {
    Play({"SIZE 5/1", "12 11 11 20 10"});
    ASSERT_EQ(Line("swipe 0 0 right"), "");
    // From column 0 the person passes over the pieces in columns 1 and 2 and lands in column 3.
    EXPECT_EQ(At(3, 0), ObsType::PEOPLE);
    EXPECT_EQ(At(0, 0), ObsType::NONE);
    EXPECT_EQ(MoveStep(), 1);
    ASSERT_EQ(Line("swipe 3 0 left"), "");
    EXPECT_EQ(At(0, 0), ObsType::PEOPLE);
    EXPECT_EQ(MoveStep(), 2);
}

TEST_F(SessionGesture, SwipesUpAndDownFollowTheRows) {
    // Rows are written top first: the last line is row 0, where the person starts, and the first
    // line is row 3.
    Play({"SIZE 1/4", "10", "11", "11", "12"});
    ASSERT_EQ(Line("swipe 0 0 up"), "");
    EXPECT_EQ(At(0, 3), ObsType::PEOPLE);
    ASSERT_EQ(Line("swipe 0 3 down"), "");
    EXPECT_EQ(At(0, 0), ObsType::PEOPLE);
}

TEST_F(SessionGesture, ADragSlidesABlockByWholeCellsFractionsRoundedAndClamped) {
    // The block covers two of six columns, so its anchor can stand in columns 0 to 4. A drag of 9
    // therefore stops at 4 and one of -2 stays at 0, while 1.4 rounds to 1 and 0.3 to 0.
    struct Case {
        const char* drag;
        int anchorCol;
    } cases[] = {
        {"drag 0 0 2", 2},
        {"drag 0 0 1.4", 1},
        {"drag 0 0 0.3", 0},
        {"drag 0 0 9", 4},
        {"drag 0 0 -2", 0},
    };
    for (const Case& c : cases) {
        // Loaded again for each case, so every drag starts with the anchor in column 0.
        Play({"SIZE 6/1", "14 16 10 10 10 10"});
        ASSERT_EQ(Line(c.drag), "") << c.drag;
        EXPECT_EQ(At(c.anchorCol, 0), ObsType::FRIEND2_1) << c.drag;
        EXPECT_EQ(At(c.anchorCol + 1, 0), ObsType::FRIEND_RIGHT) << c.drag;
    }
}

TEST_F(SessionGesture, AVerticalBlockIsDraggedAlongItsColumnBothWays) {
    Play({"SIZE 1/4", "10", "10", "15", "13"});
    ASSERT_EQ(Line("drag 0 0 2"), "");
    EXPECT_EQ(At(0, 2), ObsType::FRIEND1_2);
    EXPECT_EQ(At(0, 3), ObsType::FRIEND_UP);
    // The drag starts at the anchor's new row, and the negative distance takes it down from row 2
    // to row 1.
    ASSERT_EQ(Line("drag 0 2 -1"), "");
    EXPECT_EQ(At(0, 1), ObsType::FRIEND1_2);
}

TEST_F(SessionGesture, GesturesOffTheBoardOrOnTheWrongPieceFail) {
    Play({"SIZE 5/1", "12 11 11 20 10"});
    EXPECT_NE(Line("swipe 9 0 right").find("the cell (9, 0) is not on the 5 x 1 board"), std::string::npos);
    EXPECT_NE(Line("drag 0 0 1").find("holds \"PEOPLE\", not a friend block's anchor"), std::string::npos);
    EXPECT_NE(Line("swipe 0 0 sideways").find("the direction is up, down, left or right"), std::string::npos);
    EXPECT_EQ(MoveStep(), 0);
    // A piece whose node has not arrived cannot be touched: said, not skipped.
    eng::NodeRef node = map->GetData(0, 0)->obsItem;
    map->GetData(0, 0)->obsItem = eng::NodeRef();
    EXPECT_NE(Line("swipe 0 0 right").find("holds \"PEOPLE\" but no node of it is on the board"), std::string::npos);
    // Put back so that the board is whole again for the swipe that follows.
    map->GetData(0, 0)->obsItem = node;
    // A swipe on empty floor is a finger on the floor: nothing happens.
    EXPECT_EQ(Line("swipe 4 0 left"), "");
    EXPECT_EQ(MoveStep(), 0);
}
