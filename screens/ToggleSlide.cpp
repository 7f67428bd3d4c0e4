#include "screens/ToggleSlide.h"

#include "engine/render/PoseLook.h"

namespace screens {

void SlideKnob(const eng::NodeRef& shown, const eng::NodeRef& hidden) {
    if (!shown || !hidden) return;
    eng::Node* knob = shown->Find("Knob");
    eng::Node* other = hidden->Find("Knob");
    if (!knob || !other) return;
    // Both faces sit on the same place of the toggle: the knobs' local
    // positions within their faces differ by the slide.
    const eng::Vector3 from = (hidden->LocalPosition() + other->LocalPosition()) -
                              (shown->LocalPosition() + knob->LocalPosition());
    eng::AnimatedPose start;
    start.offset = {from.x, from.y, 0.0f};
    if (auto* look = eng::PoseLook::On(knob)) look->Play(start, eng::AnimatedPose(), kKnobSlideSeconds, eng::Ease::OutCubic);
    // The faces cross-fade: the new one comes in as the old one, already
    // off, fades from the drawing (without its knob, which has moved over).
    eng::AnimatedPose clear;
    clear.color = eng::Color(1, 1, 1, 0);
    if (auto* look = eng::PoseLook::On(shown.Get())) look->Play(clear, eng::AnimatedPose(), kKnobSlideSeconds);
    if (auto* look = eng::PoseLook::On(hidden.Get())) look->MoveTo(clear, kKnobSlideSeconds, eng::kDefaultEase, true);
    if (auto* look = eng::PoseLook::On(other)) look->Set(clear);
}

}  // namespace screens
