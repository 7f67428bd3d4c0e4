#pragma once
// Tweens: changes of a value over time, driven by the frame loop.
//
// A tween is made by one of the Tweens:: factories (or Sequence::Create) and
// starts playing by itself: it is advanced in the AfterScripts phase of
// every frame after the one it was made in, by that frame's delta time. Its
// clock therefore starts at the frame clock's time of its creation: a tween
// of 0.7 s made during (or after) frame N finishes in the first frame whose
// clock is at least 0.7 s later. Time left over when a step ends inside a
// frame goes on into the next step at once (see Sequence), so a chain of
// steps never loses or gains a frame; steps that end within 10 microseconds
// of a frame's time count as ended (float clocks).
//
// Life: playing -> complete (all loops done, OnComplete runs) or killed.
// Kill(false) stops it where it is, with no further callbacks; Kill(true)
// first runs it to the end of its current cycle (values at their ends,
// callbacks of the rest of the cycle, then OnComplete). A tween whose target
// node is destroyed stops silently the next time it would change the node;
// so does a sequence holding it. Completed and killed tweens leave the
// frame loop; a handle kept by the game stays valid and reports IsActive()
// false.
//
// A tween put into a Sequence belongs to it: it no longer plays by itself
// and is controlled through the outermost sequence (Kill, Pause on a nested
// tween are refused with a warning). Settings (ease, loops) are meant to be
// given before the tween has started.
//
// Loops: SetLoops(n) plays n cycles (n <= 1: once); SetLoops(-1) repeats
// without end. Each cycle restarts from the values the tween captured when
// it first started.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"

namespace eng {

class Tween;
class Sequence;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- settings
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops);
    Tween& OnComplete(std::function<void()> callback);

    // ---- control (outermost tweens only)
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // ---- state
    // Neither complete nor killed.
    bool IsActive() const { return !finished_ && !killed_; }
    bool IsComplete() const { return finished_; }
    bool IsKilled() const { return killed_; }
    bool IsPaused() const { return paused_; }
    // Started: it has received time (or was reached in its sequence).
    bool HasStarted() const { return captured_; }
    bool IsNested() const { return parent_ != nullptr; }
    Ease GetEase() const { return ease_; }
    int Loops() const { return loops_; }
    int CompletedLoops() const { return completedLoops_; }
    // Seconds of one cycle.
    float Duration() const { return duration_; }
    // Seconds of all cycles (infinity for endless loops).
    double TotalDuration() const;
    // Seconds this tween has been advanced.
    double Elapsed() const { return elapsed_; }
    // The node whose destruction stops this tween (none for sequences and
    // callbacks).
    NodeRef Target() const { return target_; }

protected:
    explicit Tween(float duration, Ease ease);

    // Called once, when the tween first starts: take the start values.
    // False when the target is gone.
    virtual bool Capture() { return true; }
    // A new cycle begins (also the first).
    virtual void BeginCycle() {}
    // Moves the cycle forward to `local` seconds from its start (never
    // backwards); `end` is true when the cycle ends there. False when the
    // target is gone.
    virtual bool StepCycle(double local, bool end) = 0;
    // After a StepCycle that ended the cycle but was halted by one of its
    // callbacks: whether all of the cycle's work ran anyway.
    virtual bool CycleWorkDone() const { return true; }
    // Back to the state of a tween not yet begun (for the loops of a parent
    // sequence); captured start values stay.
    virtual void Rewind();

    // Advances to `total` seconds since the tween began (forward only).
    // False when the tween stopped because its target is gone.
    bool AdvanceTo(double total);
    // True when this tween or a sequence holding it was killed or asked to
    // complete while it is being advanced: stepping must stop.
    bool Halted() const;
    // For leaf tweens: whether the target, when there is one, is alive.
    bool TargetAlive() const { return !hasTarget_ || static_cast<bool>(target_); }
    void SetTarget(NodeRef target) {
        target_ = target;
        hasTarget_ = true;
    }
    // Sequence durations grow while they are built.
    void SetDuration(float duration) { duration_ = duration; }

    // Gives the tween to the frame loop (factories call it once).
    static void Launch(const TweenPtr& tween);

    static constexpr double kEpsilon = 1e-5;

private:
    friend class Sequence;
    friend class TweenRunner;

    void Finish();
    // Runs the tween to the end of its current cycle and completes it.
    void CompleteNow();

    float duration_ = 0;
    Ease ease_;
    int loops_ = 1;
    std::function<void()> onComplete_;
    NodeRef target_;
    bool hasTarget_ = false;
    Tween* parent_ = nullptr;

    double elapsed_ = 0;
    int completedLoops_ = 0;
    bool captured_ = false;
    bool cycleBegun_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool updating_ = false;
    bool completeRequested_ = false;
    std::int64_t createdFrame_ = 0;
};

}  // namespace eng
