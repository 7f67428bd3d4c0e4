/*
 * Works out a node's drawn pose from two stored endpoints and the frame clock. Play records both
 * poses, the start time and the curve; Pose mixes them on demand from Progress, so nothing has to
 * advance between frames. MoveTo and Set both go through Play.
 */
#include "engine/render/PoseLook.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/core/Time.h"

namespace eng {

AnimatedPose MixPoses(const AnimatedPose& a, const AnimatedPose& b, float t) {
    AnimatedPose out;
    out.offset = Vector3::Lerp(a.offset, b.offset, t);
    out.euler = Vector3::Lerp(a.euler, b.euler, t);
    out.scale = Vector3::Lerp(a.scale, b.scale, t);
    out.color = Color(LerpUnclamped(a.color.r, b.color.r, t), LerpUnclamped(a.color.g, b.color.g, t),
                      LerpUnclamped(a.color.b, b.color.b, t), LerpUnclamped(a.color.a, b.color.a, t));
    // With a hidden and b visible, t = 0 is still hidden and t = 0.01 already shows.
    out.visible = b.visible ? (a.visible || t > 0.0f) : (t < 1.0f && a.visible);
    return out;
}

float PoseLook::Progress() const {
    if (duration <= 0.0f) return 1.0f;
    const double t = (Time::time - start) / duration;
    return t >= 1.0 ? 1.0f : t <= 0.0 ? 0.0f : static_cast<float>(t);
}

AnimatedPose PoseLook::Pose() const {
    const float p = Progress();
    // A lingering motion ends with its node off: the look is plain again,
    // for whoever switches the node on next.
    if (p >= 1.0f) return linger ? AnimatedPose() : to;
    return MixPoses(from, to, EaseValue(ease, p));
}

void PoseLook::Play(const AnimatedPose& a, const AnimatedPose& b, float seconds, Ease curve, bool lingering) {
    from = a;
    to = b;
    start = Time::time;
    duration = seconds;
    ease = curve;
    linger = lingering;
}

void PoseLook::MoveTo(const AnimatedPose& target, float seconds, Ease curve, bool lingering) {
    // Pose() is evaluated before Play overwrites the endpoints, so a motion interrupted halfway
    // carries on from what is shown.
    Play(Pose(), target, seconds, curve, lingering);
}

// Zero seconds makes Progress return 1, and without linger Pose then gives `to`.
void PoseLook::Set(const AnimatedPose& pose) { Play(pose, pose, 0.0f); }

PoseLook* PoseLook::On(Node* node) {
    if (!node || node->IsDestroyed()) return nullptr;
    if (auto* look = node->GetComponent<PoseLook>()) return look;
    return node->AddComponent<PoseLook>();
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::PoseLook, PoseLook)
