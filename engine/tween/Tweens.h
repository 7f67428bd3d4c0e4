#pragma once
// Making tweens. Every function returns a tween that is already playing
// from the next frame (see Tween.h for timing, loops and killing, and
// Sequence.h for timelines). Durations are in seconds (negative counts as
// 0: the change happens in the first frame). Positions, rotations and
// scales are the node's local values; rotations are Euler angles in
// degrees (applied z, then x, then y) or quaternions.
//
// Easing: every tween made here uses kDefaultEase (OutQuad) unless given
// another with SetEase, except LocalJump, whose progress runs at an even
// pace (Linear) as the jump's shape already comes from its arc.
//
// A tween of a node that is null or destroyed before the tween starts, or
// is destroyed while it plays, stops silently (no OnComplete).
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PropertyTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace eng {

class Tweens {
public:
    static TweenPtr LocalMove(NodeRef node, Vector3 to, float duration);
    // World position.
    static TweenPtr Move(NodeRef node, Vector3 to, float duration);
    static TweenPtr LocalScale(NodeRef node, Vector3 to, float duration);
    // Turns the shorter way to the rotation given by the Euler angles.
    static TweenPtr LocalRotate(NodeRef node, Vector3 eulerDegrees, float duration);
    static TweenPtr LocalRotate(NodeRef node, Quaternion to, float duration);
    // One jump to a local position rising `height` above the straight path
    // (see JumpTween).
    static TweenPtr LocalJump(NodeRef node, Vector3 to, float height, float duration);

    // Any value through a getter and a setter. With a link node the tween
    // stops once that node is gone.
    static TweenPtr Float(std::function<float()> get, std::function<void(const float&)> set, float to,
                          float duration, NodeRef link = nullptr);
    static TweenPtr Vector(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 to,
                           float duration, NodeRef link = nullptr);
    static TweenPtr Colour(std::function<Color()> get, std::function<void(const Color&)> set, Color to,
                           float duration, NodeRef link = nullptr);

    // A pause that completes after `seconds` (use OnComplete, or put it in
    // a sequence).
    static TweenPtr Wait(float seconds);
    // Calls `callback` after `seconds`.
    static TweenPtr DelayedCall(float seconds, std::function<void()> callback);

    static SequencePtr NewSequence() { return Sequence::Create(); }

    // Kills every playing tween (tests, scene changes).
    static void KillAll(bool complete = false);
    // Kills the playing tweens whose target is node; how many there were.
    static int Kill(NodeRef node, bool complete = false);
    // Outermost tweens playing now (made and not complete or killed).
    static std::size_t PlayingCount();
};

}  // namespace eng
