#pragma once
// The frame loop.
//
// Engine::Tick(dt) runs one frame, always in this order:
//   1. the clock advances (Time::deltaTime, Time::time, Time::frameCount)
//   2. hooks of phase Input (eng::Input samples the pointer and the keys)
//   3. step sequences resume (StepSequence)
//   4. hooks of phase BeforeScripts (the UI dispatches the pointer and the
//      keys to its widgets; the audio backend moves on by dt)
//   5. node scripts: every pending Start, then every Update (animators and
//      scroll views advance here, as scripts)
//   6. hooks of phase AfterScripts (tweens)
//   7. asynchronous completions: fetches, then posted calls
//   8. hooks of phase AfterCompletions
//   9. destroyed nodes and scripts are freed
//  10. hooks of phase EndOfFrame (drawing)
// Hooks of one phase run in the order they were added. The application
// drives Tick from the real clock (RunLoop); tests call Tick with chosen
// times and never sleep. InTick() is true from step 1 to the end of step 10.
#include <cstdint>
#include <functional>

namespace eng {

enum class FramePhase { Input, BeforeScripts, AfterScripts, AfterCompletions, EndOfFrame };

class Engine {
public:
    using HookId = std::uint64_t;
    using Hook = std::function<void(float dt)>;

    // Runs one frame of dt seconds. A Tick called from inside a frame is
    // refused with a warning.
    static void Tick(float dt);
    // True while a frame runs.
    static bool InTick();

    // Adds a hook to a phase; it gets the frame's (scaled) delta time.
    static HookId AddFrameHook(FramePhase phase, Hook hook);
    // A hook removed during a frame does not run later in that frame.
    static void RemoveFrameHook(HookId id);
    static void ClearFrameHooks();

    // Schedules fn to run in the completion phase of a later frame (never
    // the frame in progress).
    static void Post(std::function<void()> fn);

    // Runs frames from the real clock until keepRunning() is false or Quit()
    // is called; the frame time is capped at maxDt seconds.
    static void RunLoop(const std::function<bool()>& keepRunning, int targetFps = 60, float maxDt = 0.1f);
    static void Quit() { quit_ = true; }
    static bool QuitRequested() { return quit_; }

    // The one reset: starts every module that keeps state over (tweens, the
    // scene, step sequences, fetches in flight and posted calls, the clock,
    // input, the interface's pointer state, the main camera, the screen,
    // the render snapshot, named assets and their resolver, application
    // paths, vibration, the ad network, calls posted from other threads).
    // What stays: frame hooks (modules add them once), registered scripts
    // and bound actions, the log's sink and the audio and font backends
    // (their owners set them). Every module's state lives in the engine's
    // one context (engine/internal/Context.h). For tests and hosts that
    // start over.
    static void Reset();

private:
    static inline bool quit_ = false;
};

}  // namespace eng
