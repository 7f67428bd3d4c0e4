/*
 * Drives whole frames through Engine::Tick and checks what each one does to the clock, the frame
 * hooks, scripts, fetches, posted calls and nodes waiting to be freed. Callbacks from those parts
 * append to one shared log, gOrder, so the order inside a frame can be compared as a list of
 * strings. The later tests cover what Engine::Reset drops and what it keeps, and how RunLoop ends.
 * The engine state is static, so the fixture clears hooks and resets around each test.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/AppInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/Screen.h"
#include "engine/io/Vibration.h"
#include "engine/tween/Tweens.h"
#include "engine/io/Fetch.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/core/StepSequence.h"
#include "engine/core/Time.h"

using eng::Engine;
using eng::FramePhase;
using eng::Time;

namespace {

// Shared by the script, the hooks and the callbacks of FrameOrder. SetUp empties it, since a
// global outlives the test that filled it.
std::vector<std::string> gOrder;

class Script : public eng::Component {
public:
    void Start() override { gOrder.push_back("Start"); }
    void Update(float) override { gOrder.push_back("Update"); }
};

// Reset alone is not enough between tests: it keeps frame hooks, as ResetKeepsHooks shows, so the
// hooks are cleared separately.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Engine::ClearFrameHooks();
        gOrder.clear();
    }
    // Hooks may capture locals of the test body by reference, and those are gone by now. Clearing
    // the hooks here keeps a later Tick from calling them.
    void TearDown() override {
        Engine::ClearFrameHooks();
        Engine::Reset();
    }
};

}  // namespace

// Time moves by the values given to Tick and not by a real clock: 0.25 + 0.5 gives 0.75. The two
// bad ticks still count as frames, so frameCount reaches 4 while time stays at 0.75.
TEST_F(EngineTest, ClockAdvancesOnlyByTicks) {
    EXPECT_EQ(Time::frameCount, 0);
    Engine::Tick(0.25f);
    Engine::Tick(0.5f);
    EXPECT_EQ(Time::frameCount, 2);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
    EXPECT_DOUBLE_EQ(Time::time, 0.75);
    Engine::Tick(-1.0f);  // a bad frame time counts as none
    // NaN needs its own check because it compares false with everything, so a plain "less than
    // zero" test would let it through and spoil the running sum for good.
    Engine::Tick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(Time::time, 0.75);
    EXPECT_EQ(Time::frameCount, 4);
    // The scale applies to deltaTime and leaves unscaledDeltaTime alone: a 0.25 tick at scale 2
    // gives 0.5 and 0.25.
    Time::timeScale = 2.0f;
    Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.25f);
}

TEST_F(EngineTest, FrameOrder) {
    std::string dir = std::string(VANDREL_BINARY_DIR) + "/ec-engine-frame-order";
    ASSERT_TRUE(eng::Files::Write(dir + "/a.txt", "x"));
    eng::Node::Create("N")->AddComponent<Script>();
    // The hooks are added in the reverse of the order they are expected to run in, so the result
    // can come only from the phase and not from the order of registration.
    for (auto phase : {FramePhase::EndOfFrame, FramePhase::AfterCompletions, FramePhase::AfterScripts,
                       FramePhase::BeforeScripts, FramePhase::Input}) {
        Engine::AddFrameHook(phase, [phase](float) { gOrder.push_back("Hook" + std::to_string(int(phase))); });
    }
    // Started between frames: both complete in the next frame.
    eng::Fetch::Start("file://" + dir + "/a.txt", [](const eng::FetchResult&) { gOrder.push_back("Fetch"); });
    Engine::Post([] { gOrder.push_back("Posted"); });
    int steps = 0;
    // The first call is kept out of the log, so "Step" stands for a repeated call. It is expected
    // once, between Hook0 and Hook1, before the scripts run.
    eng::StepSequence::Start([&steps] {
        if (steps++ > 0) gOrder.push_back("Step");
        return eng::StepResult::Continue;
    });
    eng::Node* doomed = eng::Node::Create("Doomed");
    // Added after the logging hook of the same phase, so it runs after "Hook3". The node is still
    // pending here and is gone when the EndOfFrame hooks run. The captured pointer is not usable
    // after that, so this test must tick just once.
    Engine::AddFrameHook(FramePhase::AfterCompletions, [doomed](float) {
        if (!doomed->IsDestroyed()) doomed->Destroy();
        gOrder.push_back(eng::Scene::PendingFreeCount() ? "Pending" : "Freed");
    });
    Engine::AddFrameHook(FramePhase::EndOfFrame, [](float) {
        gOrder.push_back(eng::Scene::PendingFreeCount() ? "Pending" : "Freed");
    });
    Engine::Tick(0.1f);
    // Start and Update of a new component fall in the same frame, and the completed fetch comes
    // before the posted call.
    EXPECT_EQ(gOrder, (std::vector<std::string>{"Hook0", "Step", "Hook1", "Start", "Update", "Hook2", "Fetch",
                                                "Posted", "Hook3", "Pending", "Hook4", "Freed"}));
    std::filesystem::remove_all(dir);
}

TEST_F(EngineTest, HooksCanBeRemovedEvenDuringAFrame) {
    int a = 0, b = 0;
    // Declared ahead of both hooks because the first one captures it by reference, while its value
    // is known only after the second hook is added.
    Engine::HookId idB = 0;
    Engine::AddFrameHook(FramePhase::Input, [&](float) {
        ++a;
        // Removes a hook of the phase that is now running, before its turn: b stays 0 even in the
        // first tick. The second tick removes the same id again, which must do no harm.
        Engine::RemoveFrameHook(idB);
    });
    idB = Engine::AddFrameHook(FramePhase::Input, [&](float) { ++b; });
    Engine::Tick(0.1f);
    Engine::Tick(0.1f);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    // An empty function is not registered, and id 0 is the answer for it.
    EXPECT_EQ(Engine::AddFrameHook(FramePhase::Input, nullptr), 0u);
}

// In FrameOrder, posted calls run after the AfterScripts hooks, so a call posted from such a hook
// could still be reached in the same frame. It must wait all the same: posted in frame 1 it runs
// in frame 2, and the call it posts itself runs in frame 3.
TEST_F(EngineTest, PostedCallsRunOnALaterFrameOnly) {
    std::vector<std::int64_t> ranAt;
    Engine::AddFrameHook(FramePhase::AfterScripts, [&](float) {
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

// A refused inner Tick leaves no trace, so one outer tick counts one frame whichever phase the
// inner one came from. Hooks and clock start over on each turn of the loop, else the hook of the
// phase before would run too, with a reference to a dead local.
TEST_F(EngineTest, NestedTickIsRefusedInEveryPhase) {
    for (auto phase : {FramePhase::Input, FramePhase::BeforeScripts, FramePhase::AfterScripts,
                       FramePhase::AfterCompletions, FramePhase::EndOfFrame}) {
        SCOPED_TRACE(int(phase));
        Engine::ClearFrameHooks();
        Engine::Reset();
        // Starts as false, so finding it true also proves that the hook ran.
        bool inTick = false;
        Engine::AddFrameHook(phase, [&inTick](float) {
            inTick = Engine::InTick();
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

// State is first set in many modules, then one Engine::Reset is checked against each of them. A
// module with new state should be dirtied above the reset and checked below it.
TEST_F(EngineTest, TheOneResetStartsEveryModuleOverAndKeepsWhatItsOwnersSet) {
    // Dirty every module that keeps state.
    eng::Node* cameraNode = eng::Node::Create("Camera");
    eng::Camera::SetMain(cameraNode->AddComponent<eng::Camera>());
    eng::Screen::SetSize(100, 200);
    eng::Screen::SetSafeArea(1, 2, 3, 4);
    eng::AppInfo::SetPersistentDataPath("/nowhere");
    eng::Vibration::Vibrate();
    eng::Input::InjectPointerDown(5, 5);
    int tweenCalls = 0;
    eng::Tweens::DelayedCall(0.3f, [&] { ++tweenCalls; });
    bool stepped = false;
    eng::StepSequence::Start([&] {
        stepped = true;
        return eng::StepResult::Continue;
    });
    Engine::Tick(0.1f);
    ASSERT_TRUE(stepped);
    int posted = 0;
    // Two separate queues, both filled after the tick so that the calls are still waiting when the
    // reset comes. Neither call may run later.
    Engine::Post([&] { ++posted; });
    eng::MainThread::Post([&] { ++posted; });
    int hooks = 0;
    Engine::AddFrameHook(FramePhase::Input, [&](float) { ++hooks; });
    eng::LogCapture log;

    Engine::Reset();

    EXPECT_TRUE(eng::Scene::Roots().empty());
    EXPECT_EQ(eng::Camera::Main(), nullptr);
    EXPECT_EQ(eng::Screen::width, 720);
    EXPECT_EQ(eng::Screen::height, 1280);
    EXPECT_EQ(eng::Screen::safeTop + eng::Screen::safeBottom + eng::Screen::safeLeft + eng::Screen::safeRight, 0);
    EXPECT_NE(eng::AppInfo::PersistentDataPath(), "/nowhere");
    EXPECT_EQ(eng::Vibration::Count(), 0);
    EXPECT_EQ(Time::frameCount, 0);
    // Cleared again so that a step sequence that outlived the reset would show up in the ticks
    // below.
    stepped = false;
    // Five ticks make 0.5 seconds, past the 0.3 second delay, so a tween that survived would have
    // fired by now.
    for (int i = 0; i < 5; ++i) Engine::Tick(0.1f);
    eng::MainThread::RunPosted();
    EXPECT_FALSE(eng::Input::PointerHeld());
    EXPECT_EQ(tweenCalls, 0);
    EXPECT_EQ(posted, 0);
    EXPECT_FALSE(stepped);
    // What belongs to others stays: the frame hook, the log's sink.
    EXPECT_EQ(hooks, 5);
    eng::Log::Warning("still heard");
    EXPECT_TRUE(log.Contains("still heard"));
}

TEST_F(EngineTest, RunLoopStopsOnRequest) {
    int frames = 0;
    // The callback is asked before each frame: it says yes for 1, 2 and 3 and no on the fourth
    // call, which gives three frames.
    Engine::RunLoop([&] { return ++frames <= 3; }, 1000);
    EXPECT_EQ(Time::frameCount, 3);
    Engine::AddFrameHook(FramePhase::Input, [](float) { Engine::Quit(); });
    // Without a callback, the Quit from the hook ends the loop. The frame that asked for it still
    // counts, so frameCount goes from 3 to 4.
    Engine::RunLoop(nullptr, 1000);
    EXPECT_EQ(Time::frameCount, 4);
    EXPECT_TRUE(Engine::QuitRequested());
}
