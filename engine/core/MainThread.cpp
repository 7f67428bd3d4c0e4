#include "engine/core/MainThread.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> posted;
    std::thread::id main = std::this_thread::get_id();
    bool hooked = false;
};

State& S() { return internal::Slot<State>(); }

void EnsureHook() {
    // Hooks stay across Engine::Reset, so one is enough; it is added from
    // the main thread only (Post from elsewhere does not touch the hooks).
    if (S().hooked || !MainThread::IsMainThread()) return;
    S().hooked = true;
    Engine::AddFrameHook(FramePhase::AfterCompletions, [](float) { MainThread::RunPosted(); });
}

}  // namespace

void MainThread::Adopt() {
    {
        std::lock_guard lock(S().mutex);
        S().main = std::this_thread::get_id();
    }
    EnsureHook();
}

bool MainThread::IsMainThread() {
    std::lock_guard lock(S().mutex);
    return S().main == std::this_thread::get_id();
}

void MainThread::Post(std::function<void()> fn) {
    EnsureHook();
    std::lock_guard lock(S().mutex);
    S().posted.push_back(std::move(fn));
}

void MainThread::RunPosted() {
    EnsureHook();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(S().mutex);
        due.swap(S().posted);
    }
    for (auto& fn : due)
        if (fn) fn();
}

void MainThread::Reset() {
    std::lock_guard lock(S().mutex);
    S().posted.clear();
}

}  // namespace eng
