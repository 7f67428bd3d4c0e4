// Touch input driven through the pointer only: a press on a piece's screen
// point, a short swipe or a drag, frames until the move has landed — the
// camera, the ray cast and the rules in between, the move service never
// called directly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/puzzle/BoardFixture.h"
#include "tests/support/GameSession.h"

namespace {

using board_test::Grid;

// Injects pointer presses, moves and releases and checks what reaches the board: the grid, the
// recorded steps, the vibration count and the input lock. A press picks the piece under the
// finger, and from there a person jumps on a swipe while a block follows the finger and snaps to a
// cell on release. Each injected event needs a frame stepped after it to be read, and a jump needs
// further frames to land before the grid is compared. Boards are written with the top row first,
// so row 0 is the last line.
class TouchInput : public game_test::GameSession {
protected:
    // Presses on a piece, moves the pointer in `steps` frames so that the
    // finger travels `cells` along world x at the piece's depth, releases.
    void DragAlongX(int col, int row, float cells, int steps = 5) {
        // The finger moves in pixels but the travel is given in cells, so the pressed point is
        // first turned into a world point at the piece's own depth.
        eng::Vector2 from = ScreenOf(col, row);
        float depth = camera->WorldToScreenPoint(Piece(col, row)->Position()).z;
        eng::Vector3 grabbed = camera->ScreenToWorldPoint({from.x, from.y, depth});
        eng::Input::InjectPointerDown(from.x, from.y);
        Step();
        eng::Vector2 to = from;
        for (int i = 1; i <= steps; ++i) {
            // The travel is split evenly over the frames: 1.6 cells in 5 steps puts the second at
            // 0.64 of a cell and the last at the full 1.6.
            float part = cells * map->squareWidth * static_cast<float>(i) / static_cast<float>(steps);
            to = ScreenOfWorld(grabbed + eng::Vector3(part, 0, 0));
            eng::Input::InjectPointerMove(to.x, to.y);
            Step();
        }
        eng::Input::InjectPointerUp(to.x, to.y);
        Step();
    }
};

TEST_F(TouchInput, ASwipeJumpsThePersonTheWayTheFingerWent) {
    struct Case {
        eng::Vector2 by;  // pixels
        int col, row;     // where the person lands
    };
    // The longer component of the swipe decides the direction: {60, 10} goes right and {10, 60}
    // up, away from the viewer. Every jump clears one obstacle next to the centre, so it lands two
    // cells on.
    const Case cases[] = {{{60, 10}, 4, 2}, {{-60, 0}, 0, 2}, {{10, 60}, 2, 4}, {{0, -40}, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << "," << c.by.y);
        Play({"SIZE 5/5", "10 10 10 10 10", "10 10 11 10 10", "10 11 12 11 10", "10 10 11 10 10",
              "10 10 10 10 10"});
        eng::Node* person = Piece(2, 2);
        const int vibrations = eng::Vibration::Count();
        Swipe(ScreenOf(2, 2), c.by);
        EXPECT_EQ(eng::Vibration::Count(), vibrations + 1);  // the pick
        EXPECT_TRUE(ControlManager::stop);                   // the jump runs
        Settle();
        EXPECT_EQ(Piece(c.col, c.row), person);
        // A step is recorded as start column and row, then end column and row; the first case
        // gives "2,2,4,2".
        EXPECT_EQ(revoke->stepList, std::vector<std::string>{"2,2," + std::to_string(c.col) + "," +
                                                             std::to_string(c.row)});
        EXPECT_EQ(MoveStep(), 1);
    }
}

TEST_F(TouchInput, TapsPressesOffPiecesAndObstaclesMoveNothing) {
    Play({"SIZE 4/1", "12 11 10 10"});
    const std::string start = Grid(*map);
    const int vibrations = eng::Vibration::Count();

    // The vibration belongs to the pick, not to the move, so a tap that goes nowhere still counts
    // one.
    Swipe(ScreenOf(0, 0), {0, 0});  // a tap on a person: no travel
    EXPECT_EQ(eng::Vibration::Count(), vibrations + 1);
    Swipe(ScreenOf(3, 0), {-60, 0});  // empty floor
    Swipe(ScreenOfWorld({0, 0, 30}), {60, 0});  // beyond the board
    // One check covers both swipes above: neither the empty floor nor the point off the board
    // picks anything.
    EXPECT_EQ(eng::Vibration::Count(), vibrations + 1);
    Swipe(ScreenOf(1, 0), {60, 0});  // an obstacle: a vibration and nothing else
    EXPECT_EQ(eng::Vibration::Count(), vibrations + 2);
    EXPECT_FALSE(ControlManager::stop);
    EXPECT_FALSE(AnimationManager::TipNode);
    Step(30);
    EXPECT_EQ(Grid(*map), start);
    EXPECT_TRUE(revoke->stepList.empty());
}

TEST_F(TouchInput, ASwipeWithNowhereToLandIsRefusedWithItsReason) {
    Play({"SIZE 3/1", "12 11 11"});
    // The obstacles reach the board's edge, so the jump has no landing cell. Input is locked while
    // the refusal plays, yet no step may be recorded for it.
    Swipe(ScreenOf(0, 0), {60, 0});
    ASSERT_TRUE(AnimationManager::TipNode);
    EXPECT_TRUE(ControlManager::stop);
    Settle();
    EXPECT_EQ(Grid(*map), "12 11 11");
    EXPECT_TRUE(revoke->stepList.empty());
}

TEST_F(TouchInput, ADraggedBlockFollowsTheFingerAndSettlesOnTheNearestCell) {
    struct Case {
        float cells;
        int anchor;
    };
    // Through the screen a drag is never an exact half; exact halves are
    // the move service's own test.
    const Case cases[] = {{0.45f, 0}, {0.55f, 1}, {1.6f, 2}, {2.45f, 2}, {3.7f, 3}, {-1.0f, 0}};  // clamped at both ends
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cells);
        // The block covers two cells and the obstacle stands in column 5, so its anchor can go
        // from 0 to 3. A drag of 3.7 would round to 4 and is held at 3; one of -1 stays at 0.
        Play({"SIZE 6/1", "14 16 10 10 10 11"});
        eng::Node* block = Piece(0, 0);
        DragAlongX(0, 0, c.cells);
        EXPECT_EQ(Piece(c.anchor, 0), block);
        EXPECT_EQ(Piece(c.anchor + 1, 0), block);
        // A block put back on its starting cell is no move and must leave nothing to undo.
        EXPECT_EQ(revoke->stepList.size(), c.anchor == 0 ? 0u : 1u);
        EXPECT_FALSE(ControlManager::stop);
        // The board has its new cell on release, but the node still needs a moment to slide there.
        StepFor(0.25f);
        EXPECT_NEAR((block->LocalPosition() - map->GetPosByCR(c.anchor, 0)).Magnitude(), 0.0f, 1e-4f);
    }
}

TEST_F(TouchInput, AnUprightBlockIsDraggedAlongItsColumn) {
    Play({"SIZE 1/5", "10", "10", "10", "15", "13"});
    eng::Node* block = Piece(0, 0);
    eng::Vector2 from = ScreenOf(0, 0);
    float depth = camera->WorldToScreenPoint(block->Position()).z;
    eng::Vector3 grabbed = camera->ScreenToWorldPoint({from.x, from.y, depth});
    eng::Input::InjectPointerDown(from.x, from.y);
    Step();
    // One unit along z is one row here, so the block's two halves end in rows 1 and 2.
    eng::Vector2 to = ScreenOfWorld(grabbed + eng::Vector3(0, 0, 1.0f));
    EXPECT_GT(to.y, from.y);  // away from the viewer is up the screen
    for (int i = 0; i < 10; ++i) {
        // The pointer is held at the same point for ten frames: the block must neither drift on
        // nor leave its column's x.
        eng::Input::InjectPointerMove(to.x, to.y);
        Step();
        EXPECT_EQ(block->LocalPosition().x, map->GetPosByCR(0, 0).x);
    }
    eng::Input::InjectPointerUp();
    Step();
    EXPECT_EQ(Piece(0, 1), block);
    EXPECT_EQ(Piece(0, 2), block);
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"0,0,0,1"});
}

TEST_F(TouchInput, ABlockDraggedPastItsLastFreeCellStaysAtTheLimit) {
    Play({"SIZE 6/1", "10 14 16 10 10 11"});
    eng::Node* block = Piece(1, 0);
    eng::Vector2 from = ScreenOf(1, 0);
    float depth = camera->WorldToScreenPoint(block->Position()).z;
    eng::Vector3 grabbed = camera->ScreenToWorldPoint({from.x, from.y, depth});
    eng::Input::InjectPointerDown(from.x, from.y);
    Step();
    // From anchor 1 these drags ask for columns 3, 7 and -3. The first is just reachable, the
    // others are held at 3 and 0.
    for (float cells : {2.0f, 6.0f, -4.0f}) {
        eng::Vector2 to = ScreenOfWorld(grabbed + eng::Vector3(cells, 0, 0));
        eng::Input::InjectPointerMove(to.x, to.y);
        Step();
        // Anchor columns 0 to 3 are free; the board does not change while held.
        float expected = map->GetPosByCR(cells > 0 ? 3 : 0, 0).x;
        EXPECT_NEAR(block->LocalPosition().x, expected, 1e-4f) << cells;
        EXPECT_EQ(Piece(1, 0), block);
    }
    eng::Input::InjectPointerUp();
    Step();
    EXPECT_EQ(Piece(0, 0), block);
    // Only the start and the cell at release are recorded, not the far end visited on the way.
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"1,0,0,0"});
}

TEST_F(TouchInput, TouchesDuringAJumpAreIgnored) {
    Play({"SIZE 4/2", "12 11 10 10", "12 11 10 10"});
    eng::Node* lower = Piece(0, 0);
    eng::Node* upper = Piece(0, 1);
    Swipe(ScreenOf(0, 0), {60, 0});
    // The swipes below test nothing unless the first jump is still running.
    ASSERT_TRUE(moves->IsMoving());
    Swipe(ScreenOf(0, 1), {60, 0});
    // A press during the jump released after it finds no pick.
    eng::Vector2 press = ScreenOf(0, 1);
    // The press falls in the jump, so no piece is picked; the release comes later and 60 pixels
    // off, and must not be taken for a swipe of the upper person.
    eng::Input::InjectPointerDown(press.x, press.y);
    Step();
    Settle();
    eng::Input::InjectPointerUp(press.x + 60, press.y);
    Step();
    Settle();
    EXPECT_EQ(Piece(2, 0), lower);
    EXPECT_EQ(Piece(0, 1), upper);
    EXPECT_EQ(revoke->stepList, std::vector<std::string>{"0,0,2,0"});
}

TEST_F(TouchInput, APressOnAButtonOverAPersonIsTheInterfacesNotTheBoards) {
    Play({"SIZE 3/1", "12 11 10"});
    eng::Node* canvasNode = eng::Scene::Find("Canvas");
    auto* canvas = canvasNode->GetComponent<eng::Canvas>();
    eng::Vector2 over = ScreenOf(0, 0);
    eng::Node* button = eng::Node::Create("Settings", eng::Scene::Find("Canvas/GUIParent"));
    button->SetLayer(5);
    button->AddComponent<eng::RectTransform>()->sizeDelta = {200, 200};
    // The person's place is known in screen pixels, but the button is positioned in canvas units.
    eng::Vector2 at = canvas->ScreenToCanvas(over);
    button->SetLocalPosition({at.x, at.y, 0});
    button->AddComponent<eng::Image>();
    int clicks = 0;
    button->AddComponent<eng::Button>()->onClick.AddListener(std::function<void()>([&clicks] { ++clicks; }));

    const int vibrations = eng::Vibration::Count();
    Swipe(over, {0, 0});
    EXPECT_EQ(clicks, 1);
    // This swipe would move the person if the board saw it; the unchanged vibration count shows
    // that not even a pick took place.
    Swipe(over, {60, 0});
    Settle();
    EXPECT_EQ(Grid(*map), "12 11 10");
    EXPECT_EQ(eng::Vibration::Count(), vibrations);

    // Without the button the same swipe moves the person.
    button->SetActive(false);
    // Serves as the control: it proves that the button, and not a badly aimed swipe, kept the
    // person still before.
    Swipe(over, {60, 0});
    Settle();
    EXPECT_EQ(Grid(*map), "10 11 12");
}

TEST_F(TouchInput, WithVibrationSwitchedOffAPickDoesNotVibrate) {
    Play({"SIZE 3/1", "12 11 10"});
    role->SetRoleData("VibrationOff", true);
    const int vibrations = eng::Vibration::Count();
    // The setting silences only the vibration; the pick itself and the jump must work as before.
    Swipe(ScreenOf(0, 0), {60, 0});
    Settle();
    EXPECT_EQ(eng::Vibration::Count(), vibrations);
    EXPECT_EQ(Grid(*map), "10 11 12");
}

TEST_F(TouchInput, NothingIsReadWhileInputIsStopped) {
    Play({"SIZE 3/1", "12 11 10"});
    ControlManager::Stop(true);
    Swipe(ScreenOf(0, 0), {60, 0});
    Step(30);
    // Checked before input is let go again, so that the first swipe is known to be dropped and the
    // later result can be put down to the second.
    EXPECT_EQ(Grid(*map), "12 11 10");
    ControlManager::Stop(false);
    Swipe(ScreenOf(0, 0), {60, 0});
    Settle();
    EXPECT_EQ(Grid(*map), "10 11 12");
}

}  // namespace
