/*
 * Tests single tweens: easing, moves, turns, jumps, value tweens, loops, pausing and the ways a
 * tween can end. A tween plays from the moment it is made, without a start call, and the engine
 * keeps it going even if the test drops the pointer. Engine::Tick moves its clock, so a test makes
 * a tween, runs a known number of frames and compares the result with a value worked out by hand,
 * often with a linear ease to keep the sums plain.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/core/Time.h"

using eng::Ease;
using eng::Engine;
using eng::Node;
using eng::TweenPtr;
using eng::Tweens;
using eng::Vector3;

namespace {

class TweenTest : public ::testing::Test {
protected:
    // The new node sits at the local origin, and tests that set no position of their own count on
    // starting from 0.
    void SetUp() override {
        Engine::Reset();
        node = Node::Create("Piece");
    }
    void TearDown() override {
        Engine::Reset();
    }
    static void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Engine::Tick(dt);
    }
    Node* node = nullptr;
};

// For values partway through a tween, which carry rounding from the summed frame times. End
// positions are often compared with == instead, because a finished tween must leave the target
// value itself.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// Makes a tween from inside its first Update, as game scripts do.
class Mover : public eng::Component {
public:
    TweenPtr tween;
    // Stays at -1 until the tween is made, then holds that frame's time, so the test can measure
    // how long the tween took.
    double madeAt = -1;
    void Update(float) override {
        // The pointer doubles as the flag: once it is set, later frames make no second tween.
        if (tween) return;
        madeAt = eng::Time::time;
        tween = Tweens::LocalMove(node(), {1, 0, 0}, 0.5f);
    }
};

}  // namespace

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack}) {
        EXPECT_NEAR(eng::EaseValue(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(eng::EaseValue(e, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(eng::EaseValue(e, 2.0f), 1.0f, 1e-6f);  // clamped
    }
    EXPECT_EQ(eng::kDefaultEase, Ease::OutQuad);
    // OutQuad at one half is 1 - 0.5 * 0.5 = 0.75, and InQuad is 0.5 * 0.5 = 0.25. Other tests
    // rely on the 0.75 wherever they leave the default ease in place.
    EXPECT_FLOAT_EQ(eng::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(eng::EaseValue(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(eng::EaseValue(Ease::Linear, 0.3f), 0.3f);
}

TEST_F(TweenTest, LocalMoveUsesTheDefaultEaseUnlessToldOtherwise) {
    // The height is 1 at both ends, so it must stay at 1 while x moves.
    node->SetLocalPosition({0, 1, 0});
    TweenPtr t = Tweens::LocalMove(node, {10, 1, 0}, 1.0f);
    EXPECT_EQ(t->GetEase(), Ease::OutQuad);
    Frames(5, 0.1f);
    ExpectNear(node->LocalPosition(), {7.5f, 1, 0});  // OutQuad(0.5) = 0.75

    Node* other = Node::Create("Other");
    Tweens::LocalMove(other, {10, 0, 0}, 1.0f)->SetEase(Ease::Linear);
    Frames(5, 0.1f);
    ExpectNear(other->LocalPosition(), {5, 0, 0});
}

TEST_F(TweenTest, EndsExactlyAtTheTargetInTheFrameItsTimeIsUp) {
    node->SetLocalPosition({0, 0, 0});
    int completions = 0;
    TweenPtr t = Tweens::LocalMove(node, {3, 2, 1}, 0.5f);
    t->OnComplete([&] { ++completions; });
    Frames(4, 0.1f);
    EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1, 0.1f);  // the clock reaches 0.5 s (0.1 f five times)
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(node->LocalPosition(), Vector3(3, 2, 1));
    // Further frames must not run the completion callback again.
    Frames(3, 0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameCountsFromThatFrame) {
    auto* mover = node->AddComponent<Mover>();
    Engine::Tick(0.1f);  // the script makes the tween in this frame's update
    ASSERT_TRUE(mover->tween);
    EXPECT_EQ(node->LocalPosition(), Vector3(0, 0, 0)) << "no time has passed for it yet";
    // If the 0.1 s of the frame that made it counted, the tween would reach 0.5 s within these
    // four frames and IsActive would fail. Tweens made between two ticks, as in the other tests,
    // do get the whole of the next frame.
    Frames(4, 0.1f);
    EXPECT_TRUE(mover->tween->IsActive());
    Engine::Tick(0.1f);  // 0.5 s after the frame that made it
    EXPECT_TRUE(mover->tween->IsComplete());
    EXPECT_NEAR(eng::Time::time - mover->madeAt, 0.5, 1e-6);
}

TEST_F(TweenTest, RotationTurnsTheShorterWay) {
    struct Case {
        // Turns about y in degrees, with the angle expected at half time. From 170 to -170 is 20
        // degrees across 180, so half way is 180; from 0 to 270 is 90 degrees the other way, so
        // half way is -45, which is 315.
        float from, to, halfway;
    } cases[] = {
        {170, -170, 180},  // through 180, not back through 0
        {-170, 170, 180},
        {0, 270, 315},     // 270 is -90: turn left
        {90, -90 + 360, 0},  // -> 270: the two ways are equal; either is a half turn
        {10, 50, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* n = Node::Create("Person");
        n->SetLocalEulerAngles({0, c.from, 0});
        Tweens::LocalRotate(n, Vector3(0, c.to, 0), 1.0f)->SetEase(Ease::Linear);
        Frames(5, 0.1f);
        const Vector3 halfway = n->LocalEulerAngles();
        // From 90 to 270 both ways are 180 degrees, so the halfway angle may lie on either side
        // and only the end is checked.
        if (std::fabs(eng::DeltaAngle(c.from, c.to)) < 179.0f) {
            // The difference is taken around the circle, so -180 and 180, or 359.99 and 0, count
            // as the same direction.
            EXPECT_NEAR(std::fabs(eng::DeltaAngle(halfway.y, c.halfway)), 0.0f, 0.05f) << halfway.y;
        }
        // No tilt may appear on the way: the turn has to stay about y.
        EXPECT_NEAR(halfway.x, 0.0f, 0.05f);
        Frames(5, 0.1f);
        EXPECT_TRUE(eng::Approximately(n->LocalRotation(), eng::Quaternion::Euler(0, c.to, 0)));
        EXPECT_NEAR(std::fabs(eng::DeltaAngle(n->LocalEulerAngles().y, c.to)), 0.0f, 0.01f);
    }
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    int completions = 0;
    TweenPtr stopped = Tweens::LocalMove(node, {10, 0, 0}, 1.0f);
    // SetEase returns the tween, so further settings can be chained on it with a dot.
    stopped->SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frames(3, 0.1f);
    stopped->Kill();
    const Vector3 where = node->LocalPosition();
    Frames(10, 0.1f);
    EXPECT_EQ(node->LocalPosition(), where);
    // Three of ten frames at an even pace give 3 of 10, and the kill leaves the node there.
    EXPECT_NEAR(where.x, 3.0f, 1e-4f);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(stopped->IsKilled());
    EXPECT_FALSE(stopped->IsComplete());

    TweenPtr finished = Tweens::LocalMove(node, {-4, 0, 0}, 1.0f);
    finished->OnComplete([&] { ++completions; });
    Frames(2, 0.1f);
    // Completing takes the node straight to the target, although only 0.2 s of the 1 s have
    // passed, and runs OnComplete once.
    finished->Kill(true);
    EXPECT_EQ(node->LocalPosition(), Vector3(-4, 0, 0));
    EXPECT_EQ(completions, 1);
    finished->Kill(true);  // a second kill does nothing
    EXPECT_EQ(completions, 1);

    // Killing a tween that has not started yet completes it at once too.
    Tweens::LocalMove(node, {5, 5, 5}, 1.0f)->Kill(true);
    EXPECT_EQ(node->LocalPosition(), Vector3(5, 5, 5));
}

TEST_F(TweenTest, ADestroyedTargetStopsTheTweenSafely) {
    int completions = 0;
    TweenPtr t = Tweens::LocalMove(node, {10, 0, 0}, 1.0f);
    t->OnComplete([&] { ++completions; });
    Frames(2, 0.1f);
    // The tween has to notice that its target is gone rather than write to it. It then ends like a
    // plain kill, without OnComplete.
    node->Destroy();
    Frames(2, 0.1f);  // the node is freed at the end of the first of these frames
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completions, 0);
    Frames(10, 0.1f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0u);
    t->Kill(true);  // harmless on a stopped tween
    EXPECT_EQ(completions, 0);

    // A tween of no node at all stops in its first frame.
    TweenPtr none = Tweens::LocalJump(nullptr, {1, 1, 1}, 1.0f, 0.5f);
    Frames(1, 0.1f);
    EXPECT_FALSE(none->IsActive());
    // Stopping for want of a target does not count as completing.
    EXPECT_FALSE(none->IsComplete());
}

TEST_F(TweenTest, KillTheTweensOfANode) {
    Node* other = Node::Create("Other");
    TweenPtr a = Tweens::LocalMove(node, {1, 0, 0}, 1.0f);
    TweenPtr b = Tweens::LocalScale(node, {2, 2, 2}, 1.0f);
    TweenPtr c = Tweens::LocalMove(other, {1, 0, 0}, 1.0f);
    // The result is the number of tweens ended: a and b act on this node, c on another. Null
    // matches no tween and gives 0.
    EXPECT_EQ(Tweens::Kill(node), 2);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(c->IsActive());
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
    // No frame has run since the kill, so killed tweens drop out of the count at once.
    EXPECT_EQ(Tweens::PlayingCount(), 1u);
}

TEST_F(TweenTest, PauseHoldsTheClock) {
    TweenPtr t = Tweens::LocalMove(node, {10, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear);
    Frames(2, 0.1f);
    t->Pause();
    Frames(5, 0.1f);
    EXPECT_NEAR(node->LocalPosition().x, 2.0f, 1e-4f);
    t->Play();
    // The five paused frames do not count: 0.2 s before the pause and 0.8 s after it make up the
    // full second.
    Frames(8, 0.1f);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, GettersSettersAndDelayedCalls) {
    float alpha = 1.0f;
    // The getter supplies the start value and the setter writes each new one, both through
    // references to the local alpha. The engine holds this tween, since the returned pointer is
    // not kept.
    Tweens::Float([&] { return alpha; }, [&](const float& v) { alpha = v; }, 0.0f, 0.4f)->SetEase(Ease::Linear);
    int calls = 0;
    TweenPtr later = Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Frames(2, 0.1f);
    // 0.2 s of 0.4 s from 1 to 0 gives 0.5; the delayed call is due at 0.3 s and must still be
    // waiting.
    EXPECT_NEAR(alpha, 0.5f, 1e-5f);
    EXPECT_EQ(calls, 0);
    Frames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(alpha, 0.0f);

    // A value tween linked to a node stops with the node.
    Node* linked = Node::Create("Linked");
    float v = 0;
    // The last argument links the tween to a node it does not otherwise touch; without it the
    // tween would play on for its full second.
    TweenPtr t = Tweens::Float([&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f, linked);
    Frames(1, 0.1f);
    linked->Destroy();
    Frames(1, 0.1f);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, EndlessLoopsOfASingleTween) {
    node->SetLocalPosition({0, 0, 0});
    TweenPtr t = Tweens::LocalMove(node, {1, 0, 0}, 0.5f);
    t->SetEase(Ease::Linear).SetLoops(-1);
    Frames(7, 0.1f);  // 0.7 s: second cycle, 0.2 s in, restarted from the captured start
    // The second cycle is 0.2 s into its 0.5 s, so x is 0.4. It must start from 0 again, not from
    // the 1 where the first cycle ended.
    EXPECT_NEAR(node->LocalPosition().x, 0.4f, 1e-4f);
    EXPECT_EQ(t->CompletedLoops(), 1);
    EXPECT_TRUE(t->IsActive());
    Frames(30, 0.1f);
    // 37 frames are 3.7 s, and 3.7 / 0.5 = 7.4, so seven cycles are done. The check falls inside a
    // cycle, so rounding in the clock cannot change the count.
    EXPECT_EQ(t->CompletedLoops(), 7);
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

// ---- the jump

TEST_F(TweenTest, JumpArcHeightAndLanding) {
    // Take-off at height 0.08 (on a person), landing on the floor at 0.
    node->SetLocalPosition({0, 0.08f, 0});
    const Vector3 target(0, 0, 2);
    const float height = 0.6f;
    TweenPtr jump = Tweens::LocalJump(node, target, height, 1.0f);
    EXPECT_EQ(jump->GetEase(), Ease::Linear) << "the jump keeps an even pace";
    Frames(5, 0.1f);  // p = 0.5
    // The height difference is eased in by 1 - (1 - p)^2, which is 0.75 at p = 0.5, while the arc
    // is at its full height. That gives y = 0.08 + 0.6 - 0.06 = 0.62.
    const float dy = 0.0f - 0.08f;
    ExpectNear(node->LocalPosition(), {0, 0.08f + height + dy * 0.75f, 1.0f});
    Frames(5, 0.1f);
    EXPECT_TRUE(jump->IsComplete());
    EXPECT_EQ(node->LocalPosition(), target);
}

TEST_F(TweenTest, JumpFormula) {
    const Vector3 from(1, 0.5f, -1), to(3, 0.08f, -1);
    struct Case {
        // x moves evenly with p. The height is the start, plus the arc 4 * height * p * (1 - p),
        // plus the drop of -0.42 times 1 - (1 - p)^2. At p = 0.25 that is 0.5 + 0.75 - 0.18375 =
        // 1.06625. The arc is 0 at p = 0 and p = 1, so the ends are exactly from and to.
        float p;
        Vector3 expected;
    } cases[] = {
        {0.0f, from},
        {0.25f, {1.5f, 0.5f + 4 * 1.0f * 0.25f * 0.75f + (0.08f - 0.5f) * (1 - 0.75f * 0.75f), -1}},
        {0.5f, {2.0f, 0.5f + 1.0f + (0.08f - 0.5f) * 0.75f, -1}},
        {1.0f, to},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        ExpectNear(eng::JumpTween::PositionAt(from, to, 1.0f, c.p), c.expected, 1e-5f);
    }
}

TEST_F(TweenTest, AZeroLengthJumpLandsInTheFirstFrame) {
    node->SetLocalPosition({0, 0, 0});
    TweenPtr jump = Tweens::LocalJump(node, {1, 0.5f, 0}, 0.0f, 0.0f);
    // Both the elapsed time and the length are 0, so a plain quotient would be 0 / 0; the jump
    // must count as finished and land on its target.
    Engine::Tick(0.0f);
    EXPECT_TRUE(jump->IsComplete());
    EXPECT_EQ(node->LocalPosition(), Vector3(1, 0.5f, 0));
}

TEST_F(TweenTest, NestedTweensCannotBeControlledDirectly) {
    auto seq = Tweens::NewSequence();
    TweenPtr move = Tweens::LocalMove(node, {1, 0, 0}, 1.0f);
    seq->Append(move);
    // Capturing starts after the append, so the message checked below comes from the refused Kill.
    eng::LogCapture log;
    move->Kill();
    EXPECT_TRUE(move->IsActive());
    EXPECT_TRUE(log.Contains("killed through its sequence"));
    EXPECT_EQ(Tweens::PlayingCount(), 1u);  // only the sequence plays by itself
}

TEST_F(TweenTest, WorldMoveAndColourTweens) {
    Node* parent = Node::Create("Parent");
    parent->SetPosition({10, 0, 0});
    // The scale of 2 makes world and local values differ, so the test shows which space
    // Tweens::Move works in.
    parent->SetLocalScale({2, 2, 2});
    Node* child = Node::Create("Child", parent);
    Tweens::Move(child, {14, 2, 0}, 0.4f)->SetEase(Ease::Linear);
    eng::Color colour = eng::Color::white();
    Tweens::Colour([&] { return colour; }, [&](const eng::Color& c) { colour = c; }, eng::Color(0, 0, 0, 0), 0.4f)
        ->SetEase(Ease::Linear);
    Frames(2, 0.1f);
    ExpectNear(child->Position(), {12, 1, 0});
    // Half way in the world is (12, 1, 0). Taking off the parent's 10 and dividing by its scale of
    // 2 gives (1, 0.5, 0).
    ExpectNear(child->LocalPosition(), {1, 0.5f, 0});
    // White has an alpha of 1, so at half time the fade to 0 is at 0.5: alpha is tweened along
    // with the other channels.
    EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
    Frames(2, 0.1f);
    ExpectNear(child->Position(), {14, 2, 0});
    EXPECT_EQ(colour, eng::Color(0, 0, 0, 0));
}

TEST_F(TweenTest, TheStartValueIsTakenWhenTheTweenStarts) {
    node->SetLocalPosition({0, 0, 0});
    Tweens::LocalMove(node, {10, 0, 0}, 0.2f)->SetEase(Ease::Linear);
    node->SetLocalPosition({6, 0, 0});  // moved after the tween was made, before it starts
    Frames(1, 0.1f);
    // From 6, half of the remaining 4 gives 8. A start value taken when the tween was made would
    // be 0 and give 5.
    EXPECT_NEAR(node->LocalPosition().x, 8.0f, 1e-4f);
}
