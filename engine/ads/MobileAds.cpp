/*
 * Simulates the ad network's timing and reporting on top of the frame loop. Schedule queues a
 * report with a due time on a private clock; Step, hooked in after the scripts, advances that
 * clock, runs the reports that are due on a separate thread, then calls the frame listeners. All
 * state sits in one State slot, which Reset replaces except for the hook flag.
 */
#include "engine/ads/MobileAds.h"

#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/internal/Context.h"

namespace eng::ads {

namespace {

struct Job {
    double due;
    std::function<void()> report;
};

struct State {
    bool pauseOnBackground = false;
    RequestConfiguration configuration;
    bool initialized = false;
    NetworkSettings settings;
    Random random{1};
    std::uint32_t seededWith = 1;
    AdRequest lastRequest;
    int loads = 0;
    double clock = 0.0;
    std::vector<Job> jobs;
    std::vector<std::function<bool(float)>> listeners;
    bool hooked = false;
};

State& S() { return internal::Slot<State>(); }

void Step(float) {
    auto& s = S();
    // Unscaled time keeps ads and loads running when the game's time scale is zero.
    const float dt = Time::unscaledDeltaTime;
    s.clock += dt;
    // Due jobs are taken out of the queue before any runs, because a report may call Schedule and
    // grow the vector being walked. A job queued by a report waits for the next Step.
    std::vector<Job> due;
    for (auto it = s.jobs.begin(); it != s.jobs.end();) {
        if (it->due <= s.clock + 1e-9) {
            due.push_back(std::move(*it));
            it = s.jobs.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& job : due) detail::Report(job.report);
    // The list is moved out first, so a listener may add another while it is being called; the new
    // one gets its first call in the next frame.
    auto listeners = std::move(s.listeners);
    s.listeners.clear();
    for (auto& listener : listeners)
        if (listener(dt)) s.listeners.push_back(std::move(listener));
}

void EnsureHook() {
    if (S().hooked) return;
    S().hooked = true;  // hooks stay across Engine::Reset
    Engine::AddFrameHook(FramePhase::AfterScripts, Step);
}

}  // namespace

void MobileAds::SetiOSAppPauseOnBackground(bool pause) { S().pauseOnBackground = pause; }
bool MobileAds::iOSAppPauseOnBackground() { return S().pauseOnBackground; }

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    S().configuration = configuration;
}
const RequestConfiguration& MobileAds::GetRequestConfiguration() { return S().configuration; }

void MobileAds::Initialize(std::function<void()> onComplete) {
    detail::Schedule(0.0f, [onComplete = std::move(onComplete)] {
        // Set before the callback, so IsInitialized is already true inside it.
        S().initialized = true;
        if (onComplete) onComplete();
    });
}

bool MobileAds::IsInitialized() { return S().initialized; }

NetworkSettings& MobileAds::Settings() { return S().settings; }
const AdRequest& MobileAds::LastRequest() { return S().lastRequest; }
int MobileAds::LoadCount() { return S().loads; }

void MobileAds::Reset() {
    // The frame hook outlives the reset. Forgetting it would register Step a second time, and a
    // clock advanced twice per frame would finish a one-second load in half a second.
    bool hooked = S().hooked;
    S() = State{};
    S().hooked = hooked;
}

namespace detail {

void Schedule(float seconds, std::function<void()> report) {
    EnsureHook();
    // Zero, negative and NaN delays all become 0, which makes the report due at the next Step.
    S().jobs.push_back({S().clock + (seconds > 0.0f ? seconds : 0.0), std::move(report)});
}

void Report(const std::function<void()>& report) {
    if (!report) return;
    std::thread sdk(report);
    // The calling thread blocks here until the report returns, so a report that waits for work on
    // that thread would never finish.
    sdk.join();
}

bool NextLoadFails() {
    auto& s = S();
    // Reseeds only when the setting has changed; with the same seed the draws go on along one
    // sequence, one draw per call.
    if (s.seededWith != s.settings.seed) {
        s.random.Seed(s.settings.seed);
        s.seededWith = s.settings.seed;
    }
    return s.random.Value() < s.settings.failRate;
}

void NoteRequest(const AdRequest& request) {
    S().lastRequest = request;
    ++S().loads;
}

void AddFrameListener(std::function<bool(float)> listener) {
    EnsureHook();
    S().listeners.push_back(std::move(listener));
}

}  // namespace detail

}  // namespace eng::ads
