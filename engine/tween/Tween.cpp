/*
 * Advances tweens through their cycles and keeps the list the frame loop plays. Each frame, Update
 * gives every eligible outermost tween its new total time; AdvanceTo splits that into cycles and
 * calls the virtual hooks Capture, BeginCycle and StepCycle. Kills and completions asked for
 * during a step are only flagged, and take effect once the step returns. Inactive and nested
 * tweens are pruned from the list afterwards.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"
#include "engine/internal/Context.h"

namespace eng {

Tween::Tween(float duration, Ease ease) : duration_(std::max(0.0f, duration)), ease_(ease) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops) {
    // Any negative count becomes -1 (endless), and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

double Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration_) * loops_;
}

void Tween::Kill(bool complete) {
    if (parent_) {
        Log::Warning("Tween: a tween inside a sequence is killed through its sequence");
        return;
    }
    if (!IsActive()) return;
    if (!complete) {
        killed_ = true;
        return;
    }
    if (updating_) {  // asked from one of its own callbacks: finish once the step returns
        completeRequested_ = true;
        return;
    }
    CompleteNow();
}

void Tween::Pause() {
    if (parent_) {
        Log::Warning("Tween: a tween inside a sequence is paused through its sequence");
        return;
    }
    paused_ = true;
}

void Tween::Play() {
    if (!parent_) paused_ = false;
}

bool Tween::Halted() const {
    // Parents are checked as well, so a nested tween stops stepping when a callback kills an outer
    // sequence.
    for (const Tween* t = this; t; t = t->parent_)
        if (t->killed_ || t->completeRequested_) return true;
    return false;
}

// captured_ stays set, so a replay starts from the values taken the first time.
void Tween::Rewind() {
    elapsed_ = 0;
    completedLoops_ = 0;
    cycleBegun_ = false;
    finished_ = false;
}

bool Tween::AdvanceTo(double total) {
    if (finished_ || killed_) return true;
    if (total < elapsed_) total = elapsed_;
    const double cycle = duration_;
    // One pass per cycle touched. With 0.5 s cycles, 3 loops and total 1.2, two passes end cycles
    // at 0.5 and 1.0, and the third steps to local 0.2 and leaves the loop.
    for (;;) {
        if (!cycleBegun_) {
            if (!captured_) {
                if (!Capture()) return false;
                captured_ = true;
            }
            cycleBegun_ = true;
            BeginCycle();
        }
        const double cycleStart = completedLoops_ * cycle;
        double local = std::max(0.0, total - cycleStart);
        // The tolerance absorbs float rounding of the clock. It also makes a zero-length cycle end
        // on its first advance.
        const bool end = local >= cycle - kEpsilon;
        if (end) local = cycle;
        if (!StepCycle(local, end)) return false;
        const bool halted = Halted();
        if (end && (!halted || CycleWorkDone())) {
            // A cycle whose work is done counts as done even when one of
            // its callbacks halted the sequence: it must never run twice.
            ++completedLoops_;
            cycleBegun_ = false;
            if (loops_ >= 0 && completedLoops_ >= loops_) finished_ = true;
        }
        if (halted) {
            elapsed_ = std::max(elapsed_, std::min(total, cycleStart + local));
            return true;
        }
        if (!end || finished_) break;
        if (cycle <= kEpsilon) break;  // an endless loop of nothing: one cycle per advance
    }
    // Stored before Finish so that the completion callback sees the final Elapsed(). finished_ is
    // already set by then, so Kill on an outermost tween does nothing there.
    elapsed_ = total;
    if (finished_) Finish();
    return true;
}

void Tween::Finish() {
    if (!onComplete_) return;
    auto callback = onComplete_;  // the callback may replace it
    callback();
}

void Tween::CompleteNow() {
    if (!IsActive()) return;
    // A callback may drop the last outside handle; this keeps the tween alive until the function
    // ends.
    auto keep = shared_from_this();
    // Cuts the loops off after the current cycle: an endless tween with 3 cycles done gets loops_
    // = 4, and with 0.5 s cycles the end is at least 2.0.
    if (loops_ < 0 || loops_ > completedLoops_ + 1) loops_ = completedLoops_ + 1;
    const double end = std::max(elapsed_, (completedLoops_ + 1) * static_cast<double>(duration_));
    updating_ = true;
    bool alive = AdvanceTo(end);
    // A callback of the rest of the cycle may ask again; each pass runs
    // callbacks not yet run, so this ends, but never spin on a fault.
    for (int pass = 0; alive && completeRequested_ && IsActive() && pass < 64; ++pass) {
        // Halted() reads this flag, so leaving it set would stop the next pass at its first step.
        completeRequested_ = false;
        alive = AdvanceTo(end);
    }
    completeRequested_ = false;
    updating_ = false;
    // Set on either outcome, so a tween whose target has gone also becomes inactive. One that ran
    // to its end reports both IsComplete() and IsKilled().
    killed_ = true;
}

void Tween::Launch(const TweenPtr& tween) {
    TweenRunner::Add(tween);
}

// ---- the runner

namespace {

struct RunnerState {
    std::vector<TweenPtr> active;
    bool hooked = false;
};

RunnerState& R() { return internal::Slot<RunnerState>(); }

}  // namespace

void TweenRunner::Add(const TweenPtr& tween) {
    if (!tween) return;
    tween->createdFrame_ = Time::frameCount;
    RunnerState& r = R();
    if (!r.hooked) {
        r.hooked = true;
        Engine::AddFrameHook(FramePhase::AfterScripts, [](float dt) { TweenRunner::Update(dt); });
    }
    r.active.push_back(tween);
}

void TweenRunner::Update(float dt) {
    const std::int64_t frame = Time::frameCount;
    // Callbacks may add or detach tweens, which changes the live list. The copy keeps the
    // iteration valid and holds a reference to each tween while it runs.
    const std::vector<TweenPtr> snapshot = R().active;
    for (const TweenPtr& t : snapshot) {
        // Tested per tween during the pass, since an earlier tween's callback may have killed,
        // paused or nested this one.
        if (!t->IsActive() || t->parent_ || t->paused_) continue;
        if (t->createdFrame_ == frame) continue;  // made during this frame: its clock starts now
        t->updating_ = true;
        const bool alive = t->AdvanceTo(t->elapsed_ + static_cast<double>(std::max(0.0f, dt)));
        t->updating_ = false;
        if (!alive) {
            t->killed_ = true;  // its node is gone
        } else if (t->completeRequested_) {
            t->completeRequested_ = false;
            t->CompleteNow();
        }
    }
    Prune();
}

void TweenRunner::Prune() {
    auto& a = R().active;
    a.erase(std::remove_if(a.begin(), a.end(), [](const TweenPtr& t) { return !t->IsActive() || t->parent_; }),
            a.end());
}

void TweenRunner::KillAll(bool complete) {
    // Tweens made by completion callbacks are not in this copy and so keep playing.
    const std::vector<TweenPtr> snapshot = R().active;
    for (const TweenPtr& t : snapshot)
        if (!t->parent_) t->Kill(complete);
    Prune();
}

int TweenRunner::KillTweensOf(const Node* node, bool complete) {
    int count = 0;
    const std::vector<TweenPtr> snapshot = R().active;
    for (const TweenPtr& t : snapshot) {
        // Sequences have no target and nested tweens are skipped, so a move of this node inside a
        // sequence goes on.
        if (t->parent_ || !t->IsActive() || !t->hasTarget_ || t->target_.Get() != node || !node) continue;
        t->Kill(complete);
        ++count;
    }
    Prune();
    return count;
}

// Paused tweens count too. The activity test is needed because ended tweens stay listed until the
// next Prune.
std::size_t TweenRunner::PlayingCount() {
    std::size_t n = 0;
    for (const TweenPtr& t : R().active)
        if (t->IsActive() && !t->parent_) ++n;
    return n;
}

void TweenRunner::Detach(const Tween* tween) {
    auto& a = R().active;
    a.erase(std::remove_if(a.begin(), a.end(), [tween](const TweenPtr& t) { return t.get() == tween; }), a.end());
}

}  // namespace eng
