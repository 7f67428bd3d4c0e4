#pragma once
// A settings toggle is a pair of switch faces, "On" and "Off", each with its
// knob "Knob"; the face of the new state is shown at once. SlideKnob makes
// the flip read as a slide: the shown face's knob starts where the other
// face's knob sits and glides to its own place, while the faces cross-fade
// (the look only: which face is on changes at once).
#include "engine/scene/Node.h"

namespace screens {

inline constexpr float kKnobSlideSeconds = 0.18f;

void SlideKnob(const eng::NodeRef& shown, const eng::NodeRef& hidden);

}  // namespace screens
