/*
 * Turns a progress value into eased progress along a chosen curve, and converts curves to and from
 * their names. Input is clamped first, so the formulas can rely on t lying in 0..1.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/Math.h"

namespace eng {

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::OutBack: {
            // u runs from -1 to 0. Since c3 is c1 + 1, the result at t = 0 is 1 - c3 + c1 = 0. In
            // between it passes 1: t = 0.5 gives 1 - 0.338 + 0.425, about 1.088.
            const float c1 = 1.70158f, c3 = c1 + 1.0f, u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace eng

namespace eng {
namespace {

// Indexed by the enumerator's value in both directions, so the order must match Ease exactly.
constexpr const char* kEaseNames[] = {"Linear",  "InQuad",    "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                                      "InOutCubic", "InSine", "OutSine", "InOutSine", "OutBack"};

}  // namespace

const char* EaseName(Ease ease) {
    const int i = int(ease);
    return i >= 0 && i < int(std::size(kEaseNames)) ? kEaseNames[i] : kEaseNames[0];
}

// The match is exact, case included; on false, *out is left as it was.
bool ParseEase(std::string_view name, Ease* out) {
    for (std::size_t i = 0; i < std::size(kEaseNames); ++i)
        if (name == kEaseNames[i]) {
            *out = Ease(i);
            return true;
        }
    return false;
}

}  // namespace eng
