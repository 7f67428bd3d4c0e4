// A steady frame (no input, nothing made or destroyed) allocates nothing:
// the frame loop, the scripts, the UI's and the audio's hooks and building
// the render snapshot all reuse what they had. Counted with a replacement
// of the global allocation functions for this test program.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Callback.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/input/Input.h"
#include "engine/audio/Audio.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "tools/bench/SteadyScene.h"

namespace {
std::atomic<long> gAllocations{0};
std::atomic<bool> gCounting{false};

void* Allocate(std::size_t n) {
    if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace eng;

class SteadyFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
    }
    void TearDown() override {
        gCounting = false;
        Engine::Reset();
    }
    // Allocations made by `frames` frames of logic and snapshot.
    static long Count(int frames) {
        gAllocations = 0;
        gCounting = true;
        for (int i = 0; i < frames; ++i) {
            Engine::Tick(1.0f / 60);
            Renderer::Snapshot();
        }
        gCounting = false;
        return gAllocations.load();
    }
};

TEST_F(SteadyFrameTest, TheCounterSeesAllocations) {
    gAllocations = 0;
    gCounting = true;
    auto* leak = new int(3);
    gCounting = false;
    delete leak;
    EXPECT_EQ(gAllocations.load(), 1);
}

TEST_F(SteadyFrameTest, ASteadyFrameMakesNoHeapAllocation) {
    const auto scene = vandrel::bench::BuildSteadyScene();
    EXPECT_EQ(scene.cells, 48);
    Audio::Backend();  // the audio hook, as in the game
    // Warm up: first frames start scripts, lay out texts, grow buffers.
    for (int i = 0; i < 120; ++i) {
        Engine::Tick(1.0f / 60);
        Renderer::Snapshot();
    }
    const RenderSnapshot& s = Renderer::Last();
    EXPECT_GT(s.world.size(), 48u);
    EXPECT_GT(s.canvas.size(), 20u);
    EXPECT_EQ(Count(60), 0);
}

// What the software backends do with a frame's world: projecting every
// view into its reused triangle list, in order, allocates nothing.
TEST_F(SteadyFrameTest, ProjectingTheWorldOfASteadyFrameMakesNoHeapAllocation) {
    vandrel::bench::BuildSteadyScene();
    for (int i = 0; i < 10; ++i) Engine::Tick(1.0f / 60);
    const RenderSnapshot& s = Renderer::Snapshot();
    ASSERT_FALSE(s.cameras.empty());
    std::vector<ScreenTriangle> triangles;
    for (const CameraView& view : s.cameras) ProjectView(s, view, triangles);  // grows the list once
    std::size_t projected = 0;
    gAllocations = 0;
    gCounting = true;
    for (const CameraView& view : s.cameras) {
        ProjectView(s, view, triangles);
        projected += triangles.size();
    }
    gCounting = false;
    EXPECT_GT(projected, 100u);
    EXPECT_EQ(gAllocations.load(), 0);
}

TEST_F(SteadyFrameTest, FramesWithTweensSequencesAndCallbacksRunningMakeNoHeapAllocation) {
    vandrel::bench::BuildSteadyScene();
    // A node going to and fro for ever, and a looping sequence whose
    // callback switches a node and copies a callback (as timers do).
    Node* mover = Node::Create("Mover");
    Node* blinker = Node::Create("Blinker");
    Tweens::LocalMove(mover->Ref(), Vector3(3, 0, 0), 0.25f)->SetLoops(-1);
    int calls = 0;
    std::string captured(64, 'x');  // too large for the function's own buffer
    auto callback = Callback<void()>::From([&calls, captured] { calls += captured.empty() ? 0 : 1; });
    auto sequence = Sequence::Create();
    sequence->AppendInterval(0.1f);
    sequence->AppendCallback([blinker, callback] {
        blinker->SetActive(!blinker->ActiveSelf());
        Callback<void()> copy = callback;
        copy();
    });
    sequence->SetLoops(-1);
    for (int i = 0; i < 120; ++i) {
        Engine::Tick(1.0f / 60);
        Renderer::Snapshot();
    }
    const int before = calls;
    EXPECT_EQ(Count(120), 0);
    EXPECT_GT(calls, before + 10);  // the callback ran all along
    EXPECT_NE(mover->LocalPosition().x, 0.0f);
    TweenRunner::KillAll(false);  // they hold the nodes the next test's reset frees
}

}  // namespace
