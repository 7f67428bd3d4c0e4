/*
 * Tests functions that are called once per frame until they return Done. Start runs the first step
 * at once, unless the host node is inactive, and returns an id; Engine::Tick runs the later ones.
 * A host ties a sequence to a node: it pauses while the node is inactive and is dropped once the
 * node is destroyed. Steps chains small steps and moves on to the next in the same frame in which
 * one finishes.
 */
#include "engine/core/StepSequence.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"

using eng::Engine;
using eng::StepResult;
using eng::StepSequence;

namespace {
class StepSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};
}  // namespace

TEST_F(StepSequenceTest, FirstStepNowThenOncePerFrame) {
    std::vector<std::int64_t> frames;
    auto id = StepSequence::Start([&] {
        frames.push_back(eng::Time::frameCount);
        return frames.size() == 3 ? StepResult::Done : StepResult::Continue;
    });
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    EXPECT_TRUE(StepSequence::IsRunning(id));
    Engine::Tick(0.1f);
    Engine::Tick(0.1f);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_FALSE(StepSequence::IsRunning(id));
    // One more frame shows that a finished sequence is not called again.
    Engine::Tick(0.1f);
    EXPECT_EQ(frames.size(), 3u);
}

TEST_F(StepSequenceTest, SequenceStartedInsideAStepWaitsForTheNextFrame) {
    int inner = 0;
    int outer = 0;
    StepSequence::Start([&] {
        // The count reaches 2 in the first Tick, while the engine is going through its sequences.
        // The new one must not get a second step in that same pass.
        if (++outer == 2)
            StepSequence::Start([&] {
                ++inner;
                return StepResult::Continue;
            });
        return StepResult::Continue;
    });
    Engine::Tick(0.1f);  // outer step 2 starts inner: its first step runs inside Start
    EXPECT_EQ(inner, 1);
    Engine::Tick(0.1f);
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(StepSequence::Count(), 2u);
}

TEST_F(StepSequenceTest, WaitAndStepsHelpers) {
    std::vector<std::string> log;
    StepSequence::Start(StepSequence::Steps({
        StepSequence::Do([&] { log.push_back("a@" + std::to_string(eng::Time::frameCount)); }),
        StepSequence::Wait(0.5f),
        StepSequence::Do([&] { log.push_back("b@" + std::to_string(eng::Time::frameCount)); }),
        StepSequence::WaitFrames(2),
        StepSequence::Do([&] { log.push_back("c@" + std::to_string(eng::Time::frameCount)); }),
    }));
    // With 0.25 per frame, the wait of 0.5 is over in frame 2, where b runs at once. Two more
    // frames bring c to frame 4; the last two Ticks are spare.
    for (int i = 0; i < 6; ++i) Engine::Tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a@0", "b@2", "c@4"}));
    EXPECT_EQ(StepSequence::Count(), 0u);
}

TEST_F(StepSequenceTest, WaitUntil) {
    bool ready = false;
    bool done = false;
    StepSequence::Start(
        StepSequence::Steps({StepSequence::WaitUntil([&] { return ready; }), StepSequence::Do([&] { done = true; })}));
    Engine::Tick(0.1f);
    EXPECT_FALSE(done);
    // Changing the flag does nothing by itself; the next Tick asks the condition again and goes
    // straight on to the last step.
    ready = true;
    Engine::Tick(0.1f);
    EXPECT_TRUE(done);
}

TEST_F(StepSequenceTest, HostInactivePausesAndHostDestroyedDrops) {
    eng::Node* host = eng::Node::Create("GameManager");
    int steps = 0;
    auto id = StepSequence::Start([&] {
        ++steps;
        return StepResult::Continue;
    }, host);
    EXPECT_EQ(steps, 1);
    host->SetActive(false);
    Engine::Tick(0.1f);
    EXPECT_EQ(steps, 1);
    host->SetActive(true);
    Engine::Tick(0.1f);
    EXPECT_EQ(steps, 2);
    // Taken before the node is destroyed, because the Tick below frees it and the plain pointer
    // can't be used after that.
    eng::NodeRef hostRef = host;
    host->Destroy();
    Engine::Tick(0.1f);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(StepSequence::IsRunning(id));
    // Started under an inactive host: the first step waits for the host.
    eng::Node* sleeper = eng::Node::Create("Sleeper");
    sleeper->SetActive(false);
    int late = 0;
    StepSequence::Start([&] {
        ++late;
        return StepResult::Continue;
    }, sleeper);
    EXPECT_EQ(late, 0);
    Engine::Tick(0.1f);
    EXPECT_EQ(late, 0);
    sleeper->SetActive(true);
    // Waking the host runs nothing by itself; the first step comes with the next Tick.
    EXPECT_EQ(late, 0);
    Engine::Tick(0.1f);
    EXPECT_EQ(late, 1);
    // A destroyed host or an empty step starts nothing.
    EXPECT_EQ(StepSequence::Start([] { return StepResult::Done; }, hostRef), 0u);
    EXPECT_EQ(StepSequence::Start(nullptr), 0u);
}

TEST_F(StepSequenceTest, StopFromOutsideAndFromInside) {
    int a = 0, b = 0;
    // Declared beforehand because the step refers to it. The first step runs inside Start, before
    // the id is assigned, so only the second may use it.
    StepSequence::Id idA = 0;
    idA = StepSequence::Start([&] {
        ++a;
        if (a == 2) StepSequence::Stop(idA);  // stopping itself
        // Returning Continue after Stop does not bring the sequence back.
        return StepResult::Continue;
    });
    auto idB = StepSequence::Start([&] {
        ++b;
        return StepResult::Continue;
    });
    Engine::Tick(0.1f);
    Engine::Tick(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_TRUE(StepSequence::Stop(idB));
    EXPECT_FALSE(StepSequence::Stop(idB));
    Engine::Tick(0.1f);
    // One step in Start and two in the first two Ticks; the third Tick comes after the stop.
    EXPECT_EQ(b, 3);
    EXPECT_EQ(StepSequence::Count(), 0u);
}

TEST_F(StepSequenceTest, StopAllOfAHost) {
    eng::Node* host = eng::Node::Create("H");
    int n = 0;
    auto step = [&] {
        ++n;
        return StepResult::Continue;
    };
    StepSequence::Start(step, host);
    StepSequence::Start(step, host);
    auto free = StepSequence::Start(step);
    // Stops both sequences of this host and leaves the one started without a host running,
    // although all three share the same step.
    StepSequence::StopAll(host);
    EXPECT_EQ(StepSequence::Count(), 1u);
    EXPECT_TRUE(StepSequence::IsRunning(free));
}
