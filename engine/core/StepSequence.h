#pragma once
// Step sequences: routines that run a little on each frame.
//
// A sequence is a step function called over and over, once per frame, until
// it answers Done. The first call happens inside Start itself (with a host
// that is inactive then: in the first frame that finds it active); each
// later one in the step-sequence phase of a later frame (at most one per
// frame).
// A step that waits (for a fetch, for a time) answers Continue until what it
// waits for has happened. A sequence may have a host node: it is dropped
// when the host is destroyed and is not resumed while the host is inactive
// in hierarchy.
//
// Helpers build common step functions: Wait(seconds), WaitFrames(n),
// WaitUntil(pred), and Steps({...}) running steps one after the other.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

enum class StepResult { Continue, Done };
using StepFunction = std::function<StepResult()>;

class StepSequence {
public:
    using Id = std::uint64_t;

    // Starts a sequence; 0 when step is empty or the host (if given) is
    // destroyed already. The returned id stays unique for the run.
    static Id Start(StepFunction step, NodeRef host = {});
    // Stops a running sequence; false when it is not running.
    static bool Stop(Id id);
    // Stops every sequence of that host.
    static void StopAll(const Node* host);
    static bool IsRunning(Id id);
    static std::size_t Count();
    static void Reset();

    // The frame loop's resumption phase.
    static void ResumeAll();

    // ---- step function helpers
    // Waits the given seconds of frame time (counted from its first call).
    static StepFunction Wait(float seconds);
    // Waits n frames (its first call counts as none of them).
    static StepFunction WaitFrames(int frames);
    // Continues until pred() is true.
    static StepFunction WaitUntil(std::function<bool()> pred);
    // Calls fn once and is done.
    static StepFunction Do(std::function<void()> fn);
    // Runs the steps one after another; a step that is done hands over to
    // the next one in the same call.
    static StepFunction Steps(std::vector<StepFunction> steps);
};

}  // namespace eng
