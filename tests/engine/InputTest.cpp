/*
 * Injects pointer and key events and checks what scripts and callers see of them frame by frame.
 * An injected event waits in a queue, and the next Engine::Tick takes it over into the state that
 * the query functions read. That state stays fixed for the frame: down and up are edges that last
 * one frame, while held lasts from press to release. Events that cannot share a frame stay queued
 * for a later one.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

using eng::Engine;
using eng::Input;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
    }
    // One frame at 60 per second. The tests depend on the number of ticks, not on their length.
    static void Frame() { Engine::Tick(1.0f / 60.0f); }
};

// The three pointer flags as read at one moment, so that a test can state a whole expectation in
// one line.
struct PointerState {
    bool down, up, held;
};

PointerState Pointer() { return {Input::PointerDown(), Input::PointerUp(), Input::PointerHeld()}; }

void ExpectPointer(PointerState expected) {
    const PointerState got = Pointer();
    EXPECT_EQ(got.down, expected.down);
    EXPECT_EQ(got.up, expected.up);
    EXPECT_EQ(got.held, expected.held);
}

// A script that writes down what it sees of the pointer in its Update.
class PointerWatcher : public eng::Component {
public:
    std::vector<std::string> seen;
    void Update(float) override {
        std::string s;
        if (Input::PointerDown()) s += "down ";
        if (Input::PointerUp()) s += "up ";
        if (Input::PointerHeld()) s += "held";
        // Adds an entry even when no flag is set, so the list has one entry per frame.
        seen.push_back(s);
    }
};

// A script that presses a key from its Update once.
class KeyPresser : public eng::Component {
public:
    bool sawInSameFrame = false;
    bool done = false;
    // Presses the key a single time. Without the guard, a new press would follow in each frame and
    // KeyDown would not fall back to false.
    void Update(float) override {
        if (done) return;
        done = true;
        Input::InjectKey("G");
        sawInSameFrame = Input::KeyDown("G");
    }
};

}  // namespace

TEST_F(InputTest, PressAndReleaseShowOnlyInTheirFrame) {
    ExpectPointer({false, false, false});
    Input::InjectPointerDown(100, 200);
    ExpectPointer({false, false, false});  // nothing changes before the next frame
    Frame();
    ExpectPointer({true, false, true});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(100, 200));
    Frame();
    ExpectPointer({false, false, true});

    Input::InjectPointerMove(150, 260);
    // Moves do not need a frame each: both are taken in the same one and the last position wins.
    Input::InjectPointerMove(160, 270);
    Frame();
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(160, 270));
    EXPECT_EQ(Input::MousePosition(), eng::Vector3(160, 270, 0));

    Input::InjectPointerUp(170, 280);
    Frame();
    ExpectPointer({false, true, false});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(170, 280));
    Frame();
    ExpectPointer({false, false, false});
}

// Press and release in the same frame set both edges and leave held false. Code that looks at held
// alone would miss such a tap.
TEST_F(InputTest, AQuickTapShowsBothEdgesInOneFrame) {
    Input::InjectPointerDown(10, 10);
    Input::InjectPointerUp();  // where the pointer last was
    Frame();
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(10, 10));
    Frame();
    ExpectPointer({false, false, false});
}

// Both edges in one frame mean a press followed by a release, so the opposite order has to be
// split. The first frame takes just the release at (2, 2) and leaves two events; the next takes
// the press and the release and ends at (4, 4).
TEST_F(InputTest, APressAfterAReleaseWaitsForTheNextFrame) {
    Input::InjectPointerDown(1, 1);
    Frame();
    Input::InjectPointerUp(2, 2);
    Input::InjectPointerDown(3, 3);
    Input::InjectPointerUp(4, 4);
    Frame();
    ExpectPointer({false, true, false});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(2, 2));
    EXPECT_EQ(Input::PendingCount(), 2u);
    Frame();
    ExpectPointer({true, true, false});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(4, 4));
    EXPECT_EQ(Input::PendingCount(), 0u);
}

// An edge that does not fit the current state sets no flag, but its position is still taken over.
TEST_F(InputTest, StrayEdgesAreIgnored) {
    Input::InjectPointerUp(5, 5);  // a release without a press
    Frame();
    ExpectPointer({false, false, false});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(5, 5));
    Input::InjectPointerDown(6, 6);
    Frame();
    Input::InjectPointerDown(7, 7);  // a second press while held
    Frame();
    ExpectPointer({false, false, true});
    EXPECT_EQ(Input::PointerPosition(), eng::Vector2(7, 7));
}

TEST_F(InputTest, ScriptsSeeTheFrameStateAndInjectionsWaitForTheNextFrame) {
    eng::Node* n = eng::Node::Create("Watcher");
    auto* watcher = n->AddComponent<PointerWatcher>();
    Input::InjectPointerDown(0, 0);
    Frame();
    Frame();
    Input::InjectPointerUp(0, 0);
    Frame();
    // Four events of interest fall in three frames: press, hold, release. In the release frame
    // held is already false, which leaves "up " with its trailing space.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"down held", "held", "up "}));

    // A key pressed from inside a frame shows in the next frame only.
    auto* presser = n->AddComponent<KeyPresser>();
    Frame();
    EXPECT_TRUE(presser->done);
    EXPECT_FALSE(presser->sawInSameFrame);
    EXPECT_FALSE(Input::KeyDown("G"));
    Frame();
    EXPECT_TRUE(Input::KeyDown("G"));
    Frame();
    EXPECT_FALSE(Input::KeyDown("G"));
}

// Names are matched without regard to case and reported in one fixed spelling, so "g" is listed as
// "G". InjectKey is a full tap with both edges in one frame, while InjectKeyDown leaves the key
// held until InjectKeyUp.
TEST_F(InputTest, KeysByName) {
    Input::InjectKey("g");
    Input::InjectKeyDown("Space");
    Frame();
    EXPECT_TRUE(Input::KeyDown("G"));
    EXPECT_TRUE(Input::KeyDown("g"));
    EXPECT_TRUE(Input::KeyUp("G"));
    EXPECT_FALSE(Input::KeyHeld("G"));
    EXPECT_TRUE(Input::KeyDown("space"));
    EXPECT_TRUE(Input::KeyHeld("Space"));
    EXPECT_FALSE(Input::KeyDown("T"));
    EXPECT_EQ(Input::KeysDown(), (std::vector<std::string>{"G", "Space"}));

    Input::InjectKeyDown("Space");  // auto-repeat while held: no new press
    Frame();
    EXPECT_FALSE(Input::KeyDown("G"));
    EXPECT_FALSE(Input::KeyDown("Space"));
    EXPECT_TRUE(Input::KeyHeld("Space"));

    Input::InjectKeyUp("SPACE");
    Input::InjectKey("L");
    Input::InjectKey("L");  // twice before one frame: once per frame
    Frame();
    EXPECT_TRUE(Input::KeyUp("Space"));
    EXPECT_FALSE(Input::KeyHeld("Space"));
    EXPECT_TRUE(Input::KeyDown("L"));
    Frame();
    // The second tap waited its turn, so L is down in two frames running and no longer in the
    // third.
    EXPECT_TRUE(Input::KeyDown("L"));
    Frame();
    EXPECT_FALSE(Input::KeyDown("L"));
}

// Maps a name in any case, or a short form such as "enter" or "esc", to its fixed spelling. An
// unknown name gives an empty string; "Shift" without a side is one of those.
TEST_F(InputTest, KeyNames) {
    struct Case {
        const char* given;
        const char* canonical;
    } cases[] = {{"a", "A"}, {"Z", "Z"}, {"7", "7"}, {"f12", "F12"}, {"enter", "Return"}, {"Return", "Return"},
                 {"esc", "Escape"}, {"ESCAPE", "Escape"}, {"leftshift", "LeftShift"}, {"up", "Up"},
                 {"", ""}, {"AB", ""}, {"F13", ""}, {"Shift", ""}};
    for (const auto& c : cases) EXPECT_EQ(Input::KeyName(c.given), c.canonical) << c.given;

    eng::LogCapture log;
    // An unknown name is reported in the log and not queued, so the next frame has nothing to show
    // for it.
    Input::InjectKey("Nope");
    EXPECT_TRUE(log.Has(eng::LogLevel::Warning, "Input: unknown key name \"Nope\""));
    EXPECT_EQ(Input::PendingCount(), 0u);
    Frame();
    EXPECT_FALSE(Input::KeyDown("Nope"));
}

TEST_F(InputTest, ResetForgetsEverything) {
    Input::InjectPointerDown(1, 2);
    Frame();
    Input::InjectKey("A");
    // Called while the pointer is held and a key is still queued, so both the current state and
    // the waiting events have to go.
    Input::Reset();
    ExpectPointer({false, false, false});
    EXPECT_EQ(Input::PendingCount(), 0u);
    Frame();
    EXPECT_FALSE(Input::KeyDown("A"));
    // The frame hook survives a reset.
    Input::InjectPointerDown(3, 4);
    Frame();
    // A new down edge also proves that the hold was forgotten: a press while held would have been
    // ignored, as StrayEdgesAreIgnored shows.
    ExpectPointer({true, false, true});
}
