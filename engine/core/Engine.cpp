#include "engine/core/Engine.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/io/AppInfo.h"
#include "engine/io/Assets.h"
#include "engine/render/Camera.h"
#include "engine/io/Fetch.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/core/StepSequence.h"
#include "engine/core/Time.h"
#include "engine/io/Vibration.h"
#include "engine/ads/MobileAds.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

struct HookEntry {
    Engine::HookId id;
    FramePhase phase;
    Engine::Hook hook;
    bool removed = false;
};
using HookPtr = std::shared_ptr<HookEntry>;

struct PostedCall {
    std::int64_t frame;  // the frame in which it was posted
    std::function<void()> fn;
};

struct LoopState {
    std::vector<HookPtr> hooks;
    // The hooks of the phase that runs, taken before its first hook runs
    // (a hook added meanwhile waits for the next frame); reused each frame.
    std::vector<HookPtr> running;
    Engine::HookId nextHook = 1;
    std::vector<PostedCall> posted;
    bool inTick = false;
};

LoopState& L() { return internal::Slot<LoopState>(); }

void RunHooks(FramePhase phase, float dt) {
    auto& running = L().running;
    running.clear();
    for (const auto& h : L().hooks)
        if (h->phase == phase) running.push_back(h);
    // Phases never overlap, so one list serves them all; an entry's own
    // reference keeps its function alive while it runs, even when removed.
    for (std::size_t i = 0; i < running.size(); ++i) {
        HookEntry& h = *running[i];
        if (!h.removed) h.hook(dt);
    }
    running.clear();
}

void DeliverPosted() {
    auto& posted = L().posted;
    if (posted.empty()) return;
    std::vector<PostedCall> due;
    std::vector<PostedCall> later;
    for (auto& p : posted) (p.frame < Time::frameCount ? due : later).push_back(std::move(p));
    posted = std::move(later);
    for (auto& p : due)
        if (p.fn) p.fn();
}

}  // namespace

void Engine::Tick(float dt) {
    auto& l = L();
    if (l.inTick) {
        Log::Warning("Engine::Tick called inside a frame; ignored");
        return;
    }
    l.inTick = true;
    SceneAccess::SetInFrame(true);

    Time::Advance(dt);
    float d = Time::deltaTime;
    RunHooks(FramePhase::Input, d);
    StepSequence::ResumeAll();
    RunHooks(FramePhase::BeforeScripts, d);
    SceneAccess::RunScripts(d);
    RunHooks(FramePhase::AfterScripts, d);
    Fetch::DeliverDue();
    DeliverPosted();
    RunHooks(FramePhase::AfterCompletions, d);

    SceneAccess::SetInFrame(false);
    Scene::FlushDestroyed();
    // Drawing is still part of the frame: a Tick from there is refused too.
    RunHooks(FramePhase::EndOfFrame, d);
    l.inTick = false;
}

bool Engine::InTick() { return L().inTick; }

Engine::HookId Engine::AddFrameHook(FramePhase phase, Hook hook) {
    if (!hook) return 0;
    HookId id = L().nextHook++;
    L().hooks.push_back(std::make_shared<HookEntry>(HookEntry{id, phase, std::move(hook)}));
    return id;
}

void Engine::RemoveFrameHook(HookId id) {
    auto& hooks = L().hooks;
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if ((*it)->id == id) {
            (*it)->removed = true;
            hooks.erase(it);
            return;
        }
}

void Engine::ClearFrameHooks() {
    for (auto& h : L().hooks) h->removed = true;
    L().hooks.clear();
}

void Engine::Post(std::function<void()> fn) {
    if (fn) L().posted.push_back({Time::frameCount, std::move(fn)});
}

void Engine::RunLoop(const std::function<bool()>& keepRunning, int targetFps, float maxDt) {
    using Clock = std::chrono::steady_clock;
    auto frame = std::chrono::duration<double>(1.0 / (targetFps > 0 ? targetFps : 60));
    auto last = Clock::now();
    quit_ = false;
    while (!quit_ && (!keepRunning || keepRunning())) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > maxDt) dt = maxDt;
        Tick(dt);
        auto next = now + std::chrono::duration_cast<Clock::duration>(frame);
        if (Clock::now() < next) std::this_thread::sleep_until(next);
    }
}

void Engine::Reset() {
    // Every module that keeps state, in this order; a new one adds its line
    // here. Tweens stop first, while the scripts their callbacks may name
    // are still there; then the scene, whose freed scripts take themselves
    // off the modules' lists (cameras, colliders, audio sources, canvases).
    Tweens::KillAll(false);
    Scene::Reset();
    StepSequence::Reset();
    Fetch::Reset();
    L().posted.clear();  // the frame hooks stay: modules add them once
    quit_ = false;
    Time::Reset();
    Input::Reset();
    UI::Reset();
    Camera::SetMain(nullptr);
    Screen::Reset();
    Renderer::Reset();
    Assets::Reset();
    AppInfo::Reset();
    Vibration::Reset();
    ads::MobileAds::Reset();
    MainThread::Reset();
}

}  // namespace eng
