/*
 * Moves a screen's look between its resting pose and a transparent one set lower, using the
 * PoseLook of the screen's node.
 */
#include "screens/ScreenTransition.h"

#include "engine/scene/Node.h"
#include "engine/render/PoseLook.h"

namespace screens {

namespace {

eng::AnimatedPose Faded(float rise) {
    eng::AnimatedPose pose;
    pose.offset = {0.0f, -rise, 0.0f};
    pose.color = eng::Color(1, 1, 1, 0);
    return pose;
}

}  // namespace

void ScreenIn(eng::Node* node) {
    eng::PoseLook* look = eng::PoseLook::On(node);
    if (!look) return;
    // Coming back while it fades out (or still fading in): from where it is.
    if (look->Moving()) look->MoveTo(eng::AnimatedPose(), kScreenInSeconds, eng::Ease::OutCubic);
    else look->Play(Faded(kScreenRise), eng::AnimatedPose(), kScreenInSeconds, eng::Ease::OutCubic);
}

void ScreenOut(eng::Node* node) {
    // The node must still be active here, so call this before switching it off; otherwise nothing
    // fades.
    if (!node || !node->ActiveSelf()) return;
    eng::PoseLook* look = eng::PoseLook::On(node);
    if (!look) return;
    // It sinks half as far as it rose: 14 units instead of 28.
    look->MoveTo(Faded(kScreenRise * 0.5f), kScreenOutSeconds, eng::Ease::OutQuad, true);
}

}  // namespace screens
