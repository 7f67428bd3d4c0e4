/*
 * Lays tweens and calls out on one timeline and plays them in order. Adding a step takes it out of
 * the frame loop and makes this sequence its parent; from then on only the sequence advances it.
 * Each advance is cut at the step boundaries, and every due step is brought up to that boundary
 * before the walk goes on. Killing or completing the sequence from a step's callback stops the
 * walk.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenRunner.h"

namespace eng {
namespace {

// A zero-length step that makes one call.
class CallbackStep : public Tween {
public:
    explicit CallbackStep(std::function<void()> callback) : Tween(0.0f, Ease::Linear), callback_(std::move(callback)) {}

protected:
    bool StepCycle(double, bool end) override {
        if (end && callback_) {
            auto callback = callback_;
            callback();
        }
        return true;
    }

private:
    std::function<void()> callback_;
};

}  // namespace

Sequence::Sequence(Token) : Tween(0.0f, Ease::Linear) {}

Sequence::~Sequence() {
    for (Step& s : steps_) {
        s.tween->parent_ = nullptr;
        s.tween->killed_ = true;
    }
}

std::shared_ptr<Sequence> Sequence::Create() {
    auto sequence = std::make_shared<Sequence>(Token{});
    Launch(sequence);
    return sequence;
}

// The null test comes first because the later ones dereference the tween. An endless tween would
// give its step an infinite end. The parent walk refuses a sequence that already contains this
// one, which would make the two own each other.
bool Sequence::CanAdd(const TweenPtr& tween) {
    const char* problem = nullptr;
    if (!tween) problem = "no tween";
    else if (HasStarted()) problem = "the sequence has started";
    else if (tween->IsNested()) problem = "the tween is in a sequence already";
    else if (tween->HasStarted()) problem = "the tween has started";
    else if (!tween->IsActive()) problem = "the tween was killed";
    else if (tween->Loops() < 0) problem = "the tween loops without end";
    else
        for (const Tween* t = this; t; t = t->parent_)
            if (t == tween.get()) problem = "a sequence cannot hold itself";
    if (problem) Log::Warning(std::string("Sequence: step refused, ") + problem);
    return problem == nullptr;
}

// Example: with a duration of 1, appending a 0.5 s tween gives 1..1.5; joining a 2 s tween then
// gives 1..3 and a duration of 3. Insert moves lastStart_ too, so a Join after it lines up with
// the inserted step.
void Sequence::Place(const TweenPtr& tween, double start) {
    tween->parent_ = this;
    TweenRunner::Detach(tween.get());
    const double end = start + tween->TotalDuration();
    steps_.push_back({tween, start, end, false});
    lastStart_ = start;
    SetDuration(static_cast<float>(std::max(static_cast<double>(Duration()), end)));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, Duration());
    return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, lastStart_);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const TweenPtr& tween) {
    if (CanAdd(tween)) Place(tween, std::max(0.0f, atTime));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (HasStarted()) {
        Log::Warning("Sequence: step refused, the sequence has started");
        return *this;
    }
    SetDuration(Duration() + std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(Duration(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    TweenPtr step = std::make_shared<CallbackStep>(std::move(callback));
    if (CanAdd(step)) {
        const double keepLast = lastStart_;  // a call does not move the point Join uses
        Place(step, std::max(0.0f, atTime));
        lastStart_ = keepLast;
    }
    return *this;
}

void Sequence::BeginCycle() {
    position_ = 0;
    for (Step& s : steps_) {
        s.done = false;
        s.tween->Rewind();
    }
}

void Sequence::Rewind() {
    Tween::Rewind();
    BeginCycle();
}

bool Sequence::StepAt(double t) {
    for (Step& s : steps_) {
        if (s.done || t < s.start - kEpsilon) continue;
        // The step gets time relative to its own start. False means its target is gone, which
        // stops the whole sequence.
        if (!s.tween->AdvanceTo(std::max(0.0, t - s.start))) return false;
        if (!s.tween->IsActive()) s.done = true;
        if (Halted()) return true;
    }
    return true;
}

bool Sequence::CycleWorkDone() const {
    // False while some step is unfinished, so a halted cycle is not counted and a completing pass
    // can still run the rest.
    return std::all_of(steps_.begin(), steps_.end(), [](const Step& s) { return s.done; });
}

bool Sequence::StepCycle(double local, bool) {
    // Walk the time boundary by boundary so steps happen in timeline order.
    for (;;) {
        // Picks the nearest boundary after position_, at most local. With steps 0..0.3 and 0.3..1
        // and local 0.5, the stops are 0.3 and 0.5: the second step starts at 0.3 and then
        // receives 0.2 s.
        double next = local;
        for (const Step& s : steps_) {
            if (s.done) continue;
            if (s.start > position_ + kEpsilon && s.start < next) next = s.start;
            if (s.end > position_ + kEpsilon && s.end < next) next = s.end;
        }
        if (!StepAt(next)) return false;
        if (Halted()) return true;
        position_ = next;
        if (next >= local) return true;
    }
}

}  // namespace eng
