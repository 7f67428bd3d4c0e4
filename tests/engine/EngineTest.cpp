/*
 * Checks the frame loop: the clock, the order of phases within a tick, frame hooks, posted calls,
 * refusal of nested ticks, reset and the run loop. Hooks and scripts append labels to a global
 * list or bump local counters, and the tests compare these after driving Engine::Tick by hand.
 * Hooks outlive Engine::Reset, so the fixture clears them separately.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Component.h"
#include "engine/Fetch.h"
#include "engine/Files.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/StepSequence.h"
#include "engine/Time.h"

using eng::Engine;
using eng::FramePhase;
using eng::Time;

namespace {

std::vector<std::string> gOrder;

class Script : public eng::Component {
public:
    void Start() override { gOrder.push_back("Start"); }
    void Update(float) override { gOrder.push_back("Update"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        // Engine::Reset keeps hooks, and hooks of a finished test may hold references to its local
        // variables, so they have to be removed explicitly.
        Engine::ClearFrameHooks();
        gOrder.clear();
    }
    void TearDown() override {
        Engine::ClearFrameHooks();
        Engine::Reset();
    }
};

}  // namespace

TEST_F(EngineTest, ClockAdvancesOnlyByTicks) {
    EXPECT_EQ(Time::frameCount, 0);
    Engine::Tick(0.25f);
    Engine::Tick(0.5f);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
    EXPECT_DOUBLE_EQ(Time::time, 0.75);
    // Both ticks still count as frames, which takes frameCount to 4, but they add nothing to the
    // time of 0.25 + 0.5 = 0.75.
    Engine::Tick(-1.0f);  // a bad frame time counts as none
    Engine::Tick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(Time::time, 0.75);
    EXPECT_EQ(Time::frameCount, 4);
    // Scaling affects deltaTime, 0.25 * 2 = 0.5, while unscaledDeltaTime keeps the value passed
    // in.
    Time::timeScale = 2.0f;
    Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
}

TEST_F(EngineTest, FrameOrder) {
    std::string dir = std::string(VANDREL_BINARY_DIR) + "/ec-engine-frame-order";
    ASSERT_TRUE(eng::Files::Write(dir + "/a.txt", "x"));
    eng::Node::Create("N")->AddComponent<Script>();
    // Hooks are added from the last phase to the first, so the result shows that the phase decides
    // the order and not the time of registration.
    for (auto phase : {FramePhase::EndOfFrame, FramePhase::AfterCompletions, FramePhase::AfterScripts,
                       FramePhase::BeforeScripts, FramePhase::Input}) {
        Engine::AddFrameHook(phase, [phase](float) { gOrder.push_back("Hook" + std::to_string(int(phase))); });
    }
    // Started between frames: both complete in the next frame.
    eng::Fetch::Start("file://" + dir + "/a.txt", [](const eng::FetchResult&) { gOrder.push_back("Fetch"); });
    Engine::Post([] { gOrder.push_back("Posted"); });
    int steps = 0;
    eng::StepSequence::Start([&steps] {
        // The first run happens inside Start, before the tick, and is left out of the list. The
        // "Step" in the result is therefore the second run, made by the tick.
        if (steps++ > 0) gOrder.push_back("Step");
        return eng::StepResult::Continue;
    });
    eng::Node* doomed = eng::Node::Create("Doomed");
    // Added after the numbered hook of the same phase, so it runs after "Hook3". The node is
    // destroyed here and freed before the EndOfFrame hooks, hence "Pending" and then "Freed". The
    // raw pointer is good for one tick, which is all this test runs.
    Engine::AddFrameHook(FramePhase::AfterCompletions, [doomed](float) {
        if (!doomed->IsDestroyed()) doomed->Destroy();
        gOrder.push_back(eng::Scene::PendingFreeCount() ? "Pending" : "Freed");
    });
    Engine::AddFrameHook(FramePhase::EndOfFrame, [](float) {
        gOrder.push_back(eng::Scene::PendingFreeCount() ? "Pending" : "Freed");
    });
    Engine::Tick(0.1f);
    EXPECT_EQ(gOrder, (std::vector<std::string>{"Hook0", "Step", "Hook1", "Start", "Update", "Hook2", "Fetch",
                                                "Posted", "Hook3", "Pending", "Hook4", "Freed"}));
    std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, HooksCanBeRemovedEvenDuringAFrame) {
    int a = 0, b = 0;
    Engine::HookId idB = 0;
    Engine::AddFrameHook(FramePhase::Input, [&](float) {
        ++a;
        // The first hook removes the second while their phase is running, so the second does not
        // run even in that frame. On the next tick the id is already gone and the call has no
        // effect.
        Engine::RemoveFrameHook(idB);
    });
    idB = Engine::AddFrameHook(FramePhase::Input, [&](float) { ++b; });
    Engine::Tick(0.1f);
    Engine::Tick(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // A null function is not registered, and id 0 stands for no hook.
    EXPECT_EQ(Engine::AddFrameHook(FramePhase::Input, nullptr), 0u);
}

TEST_F(EngineTest, PostedCallsRunOnALaterFrameOnly) {
    std::vector<std::int64_t> ranAt;
    Engine::AddFrameHook(FramePhase::AfterScripts, [&](float) {
        // Posted calls run after the AfterScripts phase, so this one could still have run in frame
        // 1. It waits for frame 2, and what it posts from there waits for frame 3.
        if (Time::frameCount == 1) Engine::Post([&] {
                ranAt.push_back(Time::frameCount);
                Engine::Post([&] { ranAt.push_back(Time::frameCount); });
            });
    });
    Engine::Tick(0.1f);
    EXPECT_TRUE(ranAt.empty());
    Engine::Tick(0.1f);
    Engine::Tick(0.1f);
    EXPECT_EQ(ranAt, (std::vector<std::int64_t>{2, 3}));
}

TEST_F(EngineTest, NestedTickIsRefusedInEveryPhase) {
    for (auto phase : {FramePhase::Input, FramePhase::BeforeScripts, FramePhase::AfterScripts,
                       FramePhase::AfterCompletions, FramePhase::EndOfFrame}) {
        SCOPED_TRACE(int(phase));
        // The hook of the previous round refers to that round's inTick, which no longer exists, so
        // it must be gone before the next tick.
        Engine::ClearFrameHooks();
        Engine::Reset();
        bool inTick = false;
        Engine::AddFrameHook(phase, [&inTick](float) {
            inTick = Engine::InTick();
            // Returns without running a frame, which is why frameCount ends at 1 and not 2.
            Engine::Tick(1.0f);
        });
        Engine::Tick(0.1f);
        EXPECT_EQ(Time::frameCount, 1);
        EXPECT_TRUE(inTick);
        EXPECT_FALSE(Engine::InTick());
    }
}

TEST_F(EngineTest, ResetKeepsHooks) {
    int n = 0;
    Engine::AddFrameHook(FramePhase::Input, [&](float) { ++n; });
    eng::Node::Create("N");
    Engine::Reset();
    EXPECT_TRUE(eng::Scene::Roots().empty());
    EXPECT_EQ(Time::frameCount, 0);
    Engine::Tick(0.1f);
    EXPECT_EQ(n, 1);
}

TEST_F(EngineTest, RunLoopStopsOnRequest) {
    int frames = 0;
    // The function is asked before a frame: it agrees three times and refuses on the fourth call,
    // giving three frames.
    Engine::RunLoop([&] { return ++frames <= 3; }, 1000);
    EXPECT_EQ(Time::frameCount, 3);
    Engine::AddFrameHook(FramePhase::Input, [](float) { Engine::Quit(); });
    // Without a function the loop ends through Quit. The frame in which Quit is called is still
    // counted, so frameCount goes from 3 to 4.
    Engine::RunLoop(nullptr, 1000);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_TRUE(Engine::QuitRequested());
}
