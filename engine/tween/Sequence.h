#pragma once
// Sequences: tweens, waits and callbacks laid out on one timeline.
//
// Building: Append puts a tween at the current end of the timeline; Join
// puts it at the start of the last tween added (so they run together);
// Insert puts it at a chosen time. AppendInterval adds a wait at the end,
// AppendCallback / InsertCallback a call (a zero-length step). The
// sequence lasts until its last step ends. A sequence can hold sequences.
// Steps can only be added before the sequence has started; a tween that has
// started, is already in a sequence, or is endless (SetLoops(-1)) cannot be
// added (refused with a warning).
//
// Playing: the timeline runs at an even pace (a sequence's own ease is not
// used; its steps have theirs). Within one frame the time is walked step
// boundary by step boundary, so everything happens in timeline order even
// when a frame spans several steps: a callback at 0.5 s sees a move of
// 0.2..0.7 s at 0.3 s of its way, and the time a step leaves over goes on
// into the next. Steps at the same time run in the order they were added.
// A callback may kill the sequence (nothing after it runs) or build new
// tweens (they start in the next frame). With loops, every cycle replays
// the steps from the values they captured in the first cycle.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace eng {

class Sequence : public Tween {
public:
    // A new empty sequence, playing from the next frame (an empty sequence
    // completes in its first frame).
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(const TweenPtr& tween);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atTime, const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    std::size_t StepCount() const { return steps_.size(); }
    bool Touches(const Node* root) const override;

    // Made by Create only.
    struct Token {};
    explicit Sequence(Token);
    // Steps kept alive by other handles are left killed, holding no
    // pointer to the sequence.
    ~Sequence() override;

protected:
    void BeginCycle() override;
    bool StepCycle(double local, bool end) override;
    bool CycleWorkDone() const override;
    void Rewind() override;

private:
    struct Step {
        TweenPtr tween;
        double start = 0;
        double end = 0;
        bool done = false;
    };

    bool CanAdd(const TweenPtr& tween);
    void Place(const TweenPtr& tween, double start);
    // Brings every step due at time t up to t.
    bool StepAt(double t);

    std::vector<Step> steps_;
    double lastStart_ = 0;  // start of the last step added, for Join
    double position_ = 0;   // timeline position within the cycle
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng
