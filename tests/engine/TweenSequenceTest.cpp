/*
 * Tests how a sequence plays waits, tweens, callbacks and nested sequences along one timeline. A
 * test builds the sequence, drives it with Engine::Tick in known steps, and compares node
 * positions and the callback log with values worked out by hand. Note() stamps its entries with
 * the frame number, and the engine is reset before each test, so the first tick is frame 1. Later
 * tests cover early ends, by a kill from outside or from a callback or by a destroyed node, and
 * the steps a sequence refuses.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

using eng::Ease;
using eng::Engine;
using eng::Node;
using eng::SequencePtr;
using eng::TweenPtr;
using eng::Tweens;
using eng::Vector3;

namespace {

class TweenSequenceTest : public ::testing::Test {
protected:
    // The reset comes first: it would take the new node away again, and it puts the frame count
    // back so that the numbers in the log start at 1.
    void SetUp() override {
        Engine::Reset();
        node = Node::Create("Hand");
    }
    void TearDown() override {
        Engine::Reset();
    }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Tick(dt);
    }
    // A callback that writes `what` and the number of the frame it ran in.
    std::function<void()> Note(std::string what) {
        // The frame number is read when the callback runs, not when Note is called. The callback
        // holds a pointer to the fixture, so it must not outlive it; the reset in TearDown runs
        // while the log still exists.
        return [this, what] { log.push_back(what + "@" + std::to_string(eng::Time::frameCount)); };
    }
    Node* node = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(TweenSequenceTest, CompletesInTheFrameWhoseClockPassesItsLength) {
    // 0.2 s wait, then a 0.5 s move: done in the frame that brings the clock to 0.7 s.
    struct Case {
        // The expected count is the first frame at which the summed time reaches 0.7 s. "uneven"
        // has 4 * 0.15 = 0.6 and then 0.1, so 5 frames; 42 sixtieths are 0.7. Sums of floats such
        // as 0.1f can land slightly off the exact total, and the end must not slip by a frame for
        // that.
        const char* name;
        std::vector<float> frames;
        std::size_t doneAfter;  // frames until complete
    } cases[] = {
        {"tenths", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 7},
        {"uneven", {0.15f, 0.15f, 0.15f, 0.15f, 0.1f, 0.2f}, 5},
        {"sixtieths", std::vector<float>(50, 1.0f / 60.0f), 42},
        {"one long frame", {0.7f}, 1},
        {"past the end", {0.3f, 0.6f}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one engine, so a sequence left playing by a failed case must not run on
        // into the next.
        Tweens::KillAll();
        Node* n = Node::Create("Piece");
        int completions = 0;
        SequencePtr seq = Tweens::NewSequence();
        seq->AppendInterval(0.2f);
        seq->Append(Tweens::LocalMove(n, {1, 0, 0}, 0.5f));
        seq->OnComplete([&] { ++completions; });
        EXPECT_FLOAT_EQ(seq->Duration(), 0.7f);
        std::size_t frames = 0;
        for (float dt : c.frames) {
            Engine::Tick(dt);
            ++frames;
            // If the sequence never ended, frames would be the length of the list: 8 instead of 7
            // for "tenths". In the last two cases both numbers are equal, and there the completion
            // count catches it.
            if (!seq->IsActive()) break;
        }
        EXPECT_EQ(frames, c.doneAfter);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(n->LocalPosition(), Vector3(1, 0, 0));
    }
}

TEST_F(TweenSequenceTest, LeftoverTimeGoesIntoTheNextStep) {
    node->SetLocalPosition({0, 0, 0});
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendInterval(0.2f);
    TweenPtr move = Tweens::LocalMove(node, {10, 0, 0}, 0.5f);
    move->SetEase(Ease::Linear);
    seq->Append(move);
    Engine::Tick(0.25f);  // 0.05 s into the move
    // 0.05 s of a 0.5 s move is a tenth of the way, so 1 of 10.
    EXPECT_NEAR(node->LocalPosition().x, 1.0f, 1e-4f);
    Engine::Tick(0.25f);
    // The clock is at 0.5 s, so the move is 0.3 s in: 10 * 0.3 / 0.5 = 6. Had the first frame's
    // leftover 0.05 s been lost, x would be 5.
    EXPECT_NEAR(node->LocalPosition().x, 6.0f, 1e-4f);
}

TEST_F(TweenSequenceTest, StepsRunInTimelineOrderWithinOneFrame) {
    node->SetLocalPosition({0, 0, 0});
    std::vector<float> seenAt;
    SequencePtr seq = Tweens::NewSequence();
    TweenPtr move = Tweens::LocalMove(node, {10, 0, 0}, 0.5f);
    move->SetEase(Ease::Linear);
    seq->AppendCallback([&] { seenAt.push_back(node->LocalPosition().x); });
    seq->AppendInterval(0.2f);
    seq->Append(move);
    // The time counts from the start of the sequence, so this call falls inside the move, which
    // runs from 0.2 to 0.7 s, although it is added after it.
    seq->InsertCallback(0.5f, [&] { seenAt.push_back(node->LocalPosition().x); });
    // The inserted call did not lengthen the sequence, so this one sits at 0.7 s, right where the
    // move ends.
    seq->AppendCallback([&] { seenAt.push_back(node->LocalPosition().x); });
    Engine::Tick(2.0f);  // everything in one frame
    ASSERT_EQ(seenAt.size(), 3u);
    EXPECT_NEAR(seenAt[0], 0.0f, 1e-4f);
    EXPECT_NEAR(seenAt[1], 6.0f, 1e-4f) << "the call at 0.5 s sees the move 0.3 s in";
    EXPECT_NEAR(seenAt[2], 10.0f, 1e-4f);
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenSequenceTest, ALoopingHandCycleOfOneAndAHalfSeconds) {
    // Hide; wait 0.3; show at the start; wait 0.2; slide to the end in 0.5; wait 0.5.
    const Vector3 start(0, 0, 0), end(4, 0, 0);
    // Neither the start nor the end of the slide, so the check at 0.3 s can only pass if the
    // "show" callback placed the node.
    node->SetLocalPosition({9, 9, 9});
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendCallback([&] {
        node->SetActive(false);
        Note("hide")();
    });
    seq->AppendInterval(0.3f);
    seq->AppendCallback([&] {
        node->SetLocalPosition(start);
        node->SetActive(true);
        Note("show")();
    });
    seq->AppendInterval(0.2f);
    // The tween is made while the node is at (9, 9, 9), but it reads its start value when it
    // begins, at 0.5 s. By then the "show" callback has moved the node to start.
    seq->Append(Tweens::LocalMove(node, end, 0.5f));
    seq->AppendInterval(0.5f);
    seq->AppendCallback(Note("cycle end"));
    seq->SetLoops(-1);
    EXPECT_FLOAT_EQ(seq->Duration(), 1.5f);

    // Frames of 0.1 s: frame k ends at k / 10 s.
    Frames(1, 0.1f);
    EXPECT_FALSE(node->ActiveSelf());
    Frames(2, 0.1f);  // 0.3 s
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(node->LocalPosition(), start);
    Frames(5, 0.1f);  // 0.8 s: 0.3 s into the slide
    // 0.3 s of 0.5 s is 0.6 of the slide, and the ease is applied to the step's own time, not to
    // the sequence's. With OutQuad that is 1 - 0.4 * 0.4 = 0.84, so x is about 3.36.
    EXPECT_NEAR(node->LocalPosition().x, 4.0f * eng::EaseValue(eng::kDefaultEase, 0.6f), 1e-3f);
    Frames(3, 0.1f);  // 1.1 s: resting at the end
    EXPECT_EQ(node->LocalPosition(), end);
    Frames(34, 0.1f);  // 4.5 s: three whole cycles
    // 1 + 2 + 5 + 3 + 34 = 45 frames have run, and 4.5 s / 1.5 s = 3.
    EXPECT_EQ(seq->CompletedLoops(), 3);
    // A new cycle's first call runs in the frame that ends the cycle before.
    EXPECT_EQ(log, (Log{"hide@1", "show@3", "cycle end@15", "hide@15", "show@18", "cycle end@30", "hide@30",
                        "show@33", "cycle end@45", "hide@45"}));
    // In the fourth cycle the slide restarts from the start.
    Frames(8, 0.1f);  // 5.3 s = 0.8 s into the cycle
    EXPECT_NEAR(node->LocalPosition().x, 4.0f * eng::EaseValue(eng::kDefaultEase, 0.6f), 1e-3f);
    EXPECT_TRUE(seq->IsActive());

    seq->Kill();
    log.clear();
    Frames(20, 0.1f);
    EXPECT_TRUE(log.empty());
    // A plain kill is not a completion, even after whole cycles have been played.
    EXPECT_FALSE(seq->IsComplete());
}

TEST_F(TweenSequenceTest, JoinAndInsert) {
    Node* other = Node::Create("Other");
    SequencePtr seq = Tweens::NewSequence();
    TweenPtr a = Tweens::LocalMove(node, {1, 0, 0}, 0.4f);
    TweenPtr b = Tweens::LocalScale(node, {2, 2, 2}, 0.2f);
    TweenPtr c = Tweens::LocalMove(other, {0, 5, 0}, 0.3f);
    seq->AppendInterval(0.1f);
    seq->Append(a);   // 0.1 .. 0.5
    seq->Join(b);     // 0.1 .. 0.3, together with a
    seq->Insert(0.0f, c);  // 0 .. 0.3
    // The length is the latest end of any step, not the sum: a ends at 0.1 + 0.4 = 0.5, while b
    // and c both end at 0.3 and add nothing.
    EXPECT_FLOAT_EQ(seq->Duration(), 0.5f);
    Frames(3, 0.1f);
    EXPECT_EQ(node->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(other->LocalPosition(), Vector3(0, 5, 0));
    EXPECT_TRUE(a->IsActive());
    Frames(2, 0.1f);
    EXPECT_EQ(node->LocalPosition(), Vector3(1, 0, 0));
    EXPECT_TRUE(seq->IsComplete());
}

TEST_F(TweenSequenceTest, HopsAsNestedSequences) {
    // Each hop: crouch 0.1, jump 0.3 of height 0.5, land 0.1; two hops in a row.
    node->SetLocalPosition({0, 0, 0});
    SequencePtr move = Tweens::NewSequence();
    for (int hop = 1; hop <= 2; ++hop) {
        SequencePtr h = Tweens::NewSequence();
        h->AppendInterval(0.1f);
        h->AppendCallback(Note("takeoff" + std::to_string(hop)));
        // The target is an absolute local position, not an offset: hop 1 lands at z = 1, and hop 2
        // starts there and lands at z = 2.
        h->Append(Tweens::LocalJump(node, {0, 0, static_cast<float>(hop)}, 0.5f, 0.3f));
        h->AppendCallback(Note("land" + std::to_string(hop)));
        h->AppendInterval(0.1f);
        move->Append(h);
    }
    move->OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(move->Duration(), 1.0f);
    Frames(3, 0.1f);  // 0.3 s: hop 1 at p = 2/3
    // After the 0.1 s crouch the jump is 0.2 s into its 0.3 s. Take-off and landing are both at
    // height 0, so only the arc 4 * height * p * (1 - p) is left, about 0.444.
    EXPECT_NEAR(node->LocalPosition().y, 4 * 0.5f * (2.0f / 3) * (1.0f / 3), 1e-4f);
    Frames(7, 0.1f);
    // Hop 2 begins at 0.5 s, so its calls come 5 frames after those of hop 1: 1 and 4 become 6 and
    // 9. Times inside a nested sequence count from where it was appended.
    EXPECT_EQ(log, (Log{"takeoff1@1", "land1@4", "takeoff2@6", "land2@9", "done@10"}));
    EXPECT_EQ(node->LocalPosition(), Vector3(0, 0, 2));
}

TEST_F(TweenSequenceTest, AllStepsOfNoLengthRunInTheFirstFrame) {
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendInterval(0.0f);
    seq->AppendCallback(Note("a"));
    // Even without any duration the jump must leave the node at its target and keep its place
    // between the two callbacks.
    seq->Append(Tweens::LocalJump(node, {1, 0, 0}, 0.0f, 0.0f));
    seq->AppendCallback(Note("b"));
    seq->OnComplete(Note("done"));
    Engine::Tick(0.016f);
    EXPECT_EQ(log, (Log{"a@1", "b@1", "done@1"}));
    EXPECT_EQ(node->LocalPosition(), Vector3(1, 0, 0));

    SequencePtr empty = Tweens::NewSequence();
    Engine::Tick(0.016f);
    // With no steps there is nothing to wait for, so the first frame completes it.
    EXPECT_TRUE(empty->IsComplete());
    empty->Kill();  // harmless
}

TEST_F(TweenSequenceTest, ACallbackMayKillItsOwnSequence) {
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendCallback(Note("first"));
    // The kill takes effect in the middle of the frame: the next callback is due at the same time,
    // 0 s, yet it does not run, and neither does OnComplete.
    seq->AppendCallback([&] { seq->Kill(); });
    seq->AppendCallback(Note("never"));
    seq->OnComplete(Note("never complete"));
    Engine::Tick(0.1f);
    EXPECT_EQ(log, (Log{"first@1"}));
    EXPECT_TRUE(seq->IsKilled());
}

TEST_F(TweenSequenceTest, KillCompletingAnEndlessLoopFinishesItsCycle) {
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendCallback(Note("begin"));
    seq->AppendInterval(1.0f);
    seq->Append(Tweens::LocalMove(node, {3, 0, 0}, 0.5f));
    seq->AppendCallback(Note("end"));
    seq->SetLoops(-1);
    seq->OnComplete(Note("complete"));
    Frames(2, 0.1f);
    // An endless loop has no last cycle, so completing it means playing out the current one: the
    // wait is skipped, the move jumps to its target, "end" runs and then OnComplete. "begin" is
    // not run again. The entries say frame 2 because the kill comes before the next tick.
    seq->Kill(true);
    EXPECT_EQ(log, (Log{"begin@1", "end@2", "complete@2"}));
    EXPECT_EQ(node->LocalPosition(), Vector3(3, 0, 0));
    EXPECT_FALSE(seq->IsActive());

    // Asked from inside its own callback: the rest of the cycle, once.
    log.clear();
    SequencePtr self = Tweens::NewSequence();
    self->AppendCallback([&] { self->Kill(true); });
    self->AppendInterval(1.0f);
    self->AppendCallback(Note("rest"));
    self->SetLoops(-1);
    self->OnComplete(Note("complete"));
    Frames(1, 0.1f);
    // Frame 3, because the same engine already ran two frames above.
    EXPECT_EQ(log, (Log{"rest@3", "complete@3"}));
    Frames(5, 0.1f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenSequenceTest, ADestroyedNodeStopsTheWholeSequence) {
    SequencePtr seq = Tweens::NewSequence();
    seq->Append(Tweens::LocalMove(node, {1, 0, 0}, 0.5f));
    seq->AppendCallback(Note("after the move"));
    seq->OnComplete(Note("complete"));
    Frames(2, 0.1f);
    node->Destroy();
    Frames(10, 0.1f);
    // The callback after the move uses no node, but it is still not run: losing the target of one
    // step ends the whole timeline, without OnComplete.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(seq->IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenSequenceTest, StepsThatCannotBeAdded) {
    eng::LogCapture capture;
    SequencePtr seq = Tweens::NewSequence();
    // Four appends are refused here, for null, for the sequence itself, for a tween that never
    // ends, and for one that has already begun. By the last of them seq has completed too. They
    // must leave the step count at 0 and log at least four warnings.
    seq->Append(nullptr);
    seq->Append(seq);
    TweenPtr endless = Tweens::LocalMove(node, {1, 0, 0}, 1.0f);
    endless->SetLoops(-1);
    seq->Append(endless);
    TweenPtr started = Tweens::LocalMove(node, {1, 0, 0}, 1.0f);
    Frames(1, 0.1f);  // started has begun; so has seq (empty: it completed)
    seq->Append(started);
    EXPECT_EQ(seq->StepCount(), 0u);
    EXPECT_GE(capture.Texts(eng::LogLevel::Warning).size(), 4u);

    SequencePtr outer = Tweens::NewSequence();
    SequencePtr inner = Tweens::NewSequence();
    inner->Append(Tweens::Wait(0.2f));
    outer->Append(inner);
    inner->Append(outer);  // would hold itself
    EXPECT_EQ(inner->StepCount(), 1u);
    outer->Append(inner);  // already in a sequence
    EXPECT_EQ(outer->StepCount(), 1u);
    // A refused tween is left as it was and goes on playing by itself.
    EXPECT_TRUE(endless->IsActive());
    EXPECT_TRUE(started->IsActive());
}

TEST_F(TweenSequenceTest, CallbacksBoundToAGoneObjectDoNothing) {
    struct Owner : eng::Tracked {
        int calls = 0;
        void Hit() { ++calls; }
    };
    auto owner = std::make_unique<Owner>();
    int* counter = &owner->calls;
    (void)counter;
    SequencePtr seq = Tweens::NewSequence();
    seq->AppendInterval(0.2f);
    // Bind takes an object derived from eng::Tracked, so the callback can tell that its owner is
    // gone instead of calling through a stale pointer.
    seq->AppendCallback(eng::RunAction::Bind(owner.get(), &Owner::Hit));
    seq->AppendCallback(Note("still runs"));
    Frames(1, 0.1f);
    // The owner goes after frame 1, before the callback is due at 0.2 s. Unlike a destroyed tween
    // target, this skips just the one call and the sequence plays on.
    owner.reset();
    Frames(2, 0.1f);
    EXPECT_EQ(log, (Log{"still runs@2"}));
}

TEST_F(TweenSequenceTest, StepsOutliveTheirSequenceSafely) {
    TweenPtr move = Tweens::LocalMove(node, {1, 0, 0}, 0.5f);
    SequencePtr inner = Tweens::NewSequence();
    {
        // The block holds the test's only handle to outer, so outer can be freed at its end while
        // inner and move live on through their own handles.
        SequencePtr outer = Tweens::NewSequence();
        outer->Append(inner);
        inner->Append(move);
        outer->Kill();
        Frames(1, 0.1f);  // the frame loop lets go of the killed sequence
    }
    // Killing outer stopped inner as well, and once outer is freed inner must no longer refer to
    // it as its parent.
    EXPECT_FALSE(inner->IsNested());
    EXPECT_FALSE(inner->IsActive());
    EXPECT_TRUE(move->IsNested());  // still in inner, which lives on
    inner->Append(Tweens::Wait(0.1f));  // refused quietly enough: inner is dead
    // Asking a dead sequence to complete does nothing, so move is not taken to its target; the
    // position check at the end would show (1, 0, 0) otherwise.
    inner->Kill(true);
    move->Kill();
    Frames(3, 0.1f);
    EXPECT_EQ(node->LocalPosition(), Vector3(0, 0, 0));
}
