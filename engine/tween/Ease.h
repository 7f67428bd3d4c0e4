#pragma once
// Easing curves: f(t) for t in 0..1 with f(0) = 0 and f(1) = 1.
//
// A tween given no easing uses kDefaultEase, OutQuad (fast start, gentle
// stop: f(t) = 1 - (1 - t)^2), everywhere in the engine. Linear is there for
// an even pace. The jump tween is the one exception: its progress runs at an
// even pace by definition (Linear) unless it is given an easing.
#include <string_view>

namespace eng {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of t (t is clamped to 0..1 first).
float EaseValue(Ease ease, float t);
// The enumerator's name ("OutQuad").
const char* EaseName(Ease ease);
// False when the name is none of the curves.
bool ParseEase(std::string_view name, Ease* out);

}  // namespace eng
