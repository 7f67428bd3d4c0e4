#pragma once
// A pose that game code eases a node to: a pressed button's scale and
// shade, a screen fading in or out. Like an animator's pose it never moves
// the node; the render snapshot draws the node with it (combined with the
// node's animator pose, if any), so transforms stay the game's and the
// tweens'.
//
// The pose moves from `from` to `to` over `duration` seconds of the frame
// clock (Time::time), eased; it needs no Update, so the renderer can read
// it on a node that is switched off.
//
// Lingering: a look started with linger set keeps its node drawn (with its
// subtree as it was) after the node is switched off, until the motion ends.
// The node is off for everything else (scripts, input, lookups); only the
// drawing lingers, so a screen can fade out after it was hidden. When a
// lingering motion has ended the look is plain again (Pose() is the
// identity), so a node switched on later by anyone shows as it is.
#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

namespace eng {

class PoseLook : public Component {
public:
    PoseLook() { drawKind_ = DrawKind::Look; }

    AnimatedPose from;
    AnimatedPose to;
    double start = 0.0;
    float duration = 0.0f;
    Ease ease = kDefaultEase;
    bool linger = false;

    // Eases from the pose shown now to `target` over `seconds`.
    void MoveTo(const AnimatedPose& target, float seconds, Ease curve = kDefaultEase, bool lingering = false);
    // From `a` to `b`, starting now.
    void Play(const AnimatedPose& a, const AnimatedPose& b, float seconds, Ease curve = kDefaultEase,
              bool lingering = false);
    // Shows `pose` at once and ends any motion.
    void Set(const AnimatedPose& pose);

    // The pose at the frame clock's time now.
    AnimatedPose Pose() const;
    // 0..1 through the motion (1 when it has ended or has no duration).
    float Progress() const;
    bool Moving() const { return Progress() < 1.0f; }
    // Drawn although its node is switched off: a lingering motion not ended.
    bool Lingering() const { return linger && Moving(); }

    // The look on a node, added when missing (null for a null node).
    static PoseLook* On(Node* node);
};

// The pose between two poses (offsets, angles, scales and colours mixed;
// visible from the start of `b` when b is visible, else until the end).
AnimatedPose MixPoses(const AnimatedPose& a, const AnimatedPose& b, float t);

}  // namespace eng
