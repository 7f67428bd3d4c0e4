/*
 * Turns the time within a cycle into eased progress and writes the resulting rotation or position
 * to a node. The base class computes the progress and stops when the target is gone, while the
 * derived classes read their start in Capture and set the node in Apply. At the cycle's end Apply
 * writes the stored target itself, so rounding leaves no offset.
 */
#include "engine/tween/PropertyTweens.h"

namespace eng {

bool PropertyTween::StepCycle(double local, bool end) {
    if (!TargetAlive()) return false;
    const double d = Duration();
    // A zero duration goes straight to 1, which also avoids dividing by zero.
    const float p = (end || d <= 0.0) ? 1.0f : static_cast<float>(local / d);
    Apply(EaseValue(GetEase(), p), end);
    return true;
}

RotationTween::RotationTween(NodeRef node, Quaternion to, float duration, Ease ease)
    : PropertyTween(duration, ease), to_(to.Normalized()) {
    SetTarget(node);
}

bool RotationTween::Capture() {
    Node* n = Target().Get();
    if (!n) return false;
    from_ = n->LocalRotation();
    return true;
}

void RotationTween::Apply(float p, bool end) {
    if (Node* n = Target().Get()) n->SetLocalRotation(end ? to_ : Quaternion::Slerp(from_, to_, p));
}

JumpTween::JumpTween(NodeRef node, Vector3 to, float height, float duration, Ease ease)
    : PropertyTween(duration, ease), to_(to), height_(height) {
    SetTarget(node);
}

Vector3 JumpTween::PositionAt(Vector3 from, Vector3 to, float height, float p) {
    const float q = 1.0f - p;
    const float dy = to.y - from.y;
    // From y 0 to y 2 with height 1, p = 0.5 gives 0 + 1 + 2 * 0.75 = 2.5.
    return {LerpUnclamped(from.x, to.x, p), from.y + 4.0f * height * p * q + dy * (1.0f - q * q),
            LerpUnclamped(from.z, to.z, p)};
}

bool JumpTween::Capture() {
    Node* n = Target().Get();
    if (!n) return false;
    from_ = n->LocalPosition();
    return true;
}

void JumpTween::Apply(float p, bool end) {
    if (Node* n = Target().Get()) n->SetLocalPosition(end ? to_ : PositionAt(from_, to_, height_, p));
}

}  // namespace eng
