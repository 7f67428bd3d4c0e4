/*
 * Advances and resets the static frame clock, keeping scaled and unscaled time side by side.
 */
#include "engine/core/Time.h"

#include <cmath>

namespace eng {

void Time::Advance(float dt) {
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    // A zero, negative or non-finite scale freezes scaled time while unscaled time and the frame
    // count go on.
    float scale = std::isfinite(timeScale) && timeScale > 0.0f ? timeScale : 0.0f;
    ++frameCount;
    unscaledDeltaTime = dt;
    deltaTime = dt * scale;
    unscaledTime += dt;
    time += deltaTime;
}

void Time::Reset() {
    deltaTime = 0.0f;
    unscaledDeltaTime = 0.0f;
    time = 0.0;
    unscaledTime = 0.0;
    frameCount = 0;
    timeScale = 1.0f;
}

}  // namespace eng
