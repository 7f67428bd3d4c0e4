#pragma once
// The frame clock. Only the frame loop (Engine::Tick) advances it; tests
// step frames with chosen times.
#include <cstdint>

namespace eng {

struct Time {
    // Seconds of the frame in progress (the last frame between ticks),
    // scaled by timeScale.
    static inline float deltaTime = 0.0f;
    // The same, unscaled.
    static inline float unscaledDeltaTime = 0.0f;
    // Scaled seconds since the clock was reset, at the start of this frame.
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    // Frames begun since the reset; the first tick is frame 1.
    static inline std::int64_t frameCount = 0;
    // Multiplies deltaTime; 1 by default.
    static inline float timeScale = 1.0f;

    // Starts a frame of dt seconds (negative, infinite or not-a-number counts as 0).
    static void Advance(float dt);
    static void Reset();
};

}  // namespace eng
