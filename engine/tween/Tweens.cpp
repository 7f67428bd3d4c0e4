/*
 * Builds the ready-made tweens and hands each to the frame loop at once, so it plays by itself
 * unless it is then put into a sequence. Node tweens are bound to their node from the start, while
 * those on caller functions are bound only if the link is alive when they are made. Kill and
 * KillBelow resolve the node handle first and return 0 for a dead node.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenRunner.h"

namespace eng {
namespace {

template <class T>
TweenPtr Launched(std::shared_ptr<T> tween) {
    TweenPtr t = std::move(tween);
    TweenRunner::Add(t);
    return t;
}

// A value tween on a node's property; Node functions are reached through
// the handle so a dead node is never touched.
template <class T>
TweenPtr NodeValue(NodeRef node, T (Node::*get)() const, void (Node::*set)(T), T to, float duration) {
    // Runs when the tween first starts, not here. A move appended to a sequence therefore starts
    // from wherever the node is when its step is reached.
    auto getter = [node, get]() { Node* n = node.Get(); return n ? (n->*get)() : T{}; };
    auto setter = [node, set](const T& v) {
        if (Node* n = node.Get()) (n->*set)(v);
    };
    // The target is set even if the handle is already dead; Capture then fails and the tween stops
    // at its first advance.
    return Launched(std::make_shared<ValueTween<T>>(getter, setter, to, duration, kDefaultEase, node, true));
}

}  // namespace

TweenPtr Tweens::LocalMove(NodeRef node, Vector3 to, float duration) {
    return NodeValue<Vector3>(node, &Node::LocalPosition, &Node::SetLocalPosition, to, duration);
}

TweenPtr Tweens::Move(NodeRef node, Vector3 to, float duration) {
    return NodeValue<Vector3>(node, &Node::Position, &Node::SetPosition, to, duration);
}

TweenPtr Tweens::LocalScale(NodeRef node, Vector3 to, float duration) {
    return NodeValue<Vector3>(node, &Node::LocalScale, &Node::SetLocalScale, to, duration);
}

TweenPtr Tweens::LocalRotate(NodeRef node, Vector3 eulerDegrees, float duration) {
    // The angles become a single orientation, so whole turns are lost: 360 degrees about one axis
    // ends at the same orientation as 0.
    return LocalRotate(node, Quaternion::Euler(eulerDegrees), duration);
}

TweenPtr Tweens::LocalRotate(NodeRef node, Quaternion to, float duration) {
    return Launched(std::make_shared<RotationTween>(node, to, duration, kDefaultEase));
}

TweenPtr Tweens::LocalJump(NodeRef node, Vector3 to, float height, float duration) {
    return Launched(std::make_shared<JumpTween>(node, to, height, duration, Ease::Linear));
}

TweenPtr Tweens::Float(std::function<float()> get, std::function<void(const float&)> set, float to, float duration,
                       NodeRef link) {
    // With a null or dead link the tween has no target. It then runs to its end whatever happens
    // to nodes, and Kill by node does not find it.
    const bool linked = static_cast<bool>(link);
    return Launched(std::make_shared<ValueTween<float>>(std::move(get), std::move(set), to, duration, kDefaultEase,
                                                        link, linked));
}

TweenPtr Tweens::Vector(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 to,
                        float duration, NodeRef link) {
    const bool linked = static_cast<bool>(link);
    return Launched(std::make_shared<ValueTween<Vector3>>(std::move(get), std::move(set), to, duration,
                                                          kDefaultEase, link, linked));
}

TweenPtr Tweens::Colour(std::function<Color()> get, std::function<void(const Color&)> set, Color to, float duration,
                        NodeRef link) {
    const bool linked = static_cast<bool>(link);
    return Launched(std::make_shared<ValueTween<Color>>(std::move(get), std::move(set), to, duration, kDefaultEase,
                                                        link, linked));
}

TweenPtr Tweens::Wait(float seconds) {
    // With no getter or setter, Capture reads nothing and Apply writes nothing, so the tween
    // merely uses up its duration.
    return Launched(std::make_shared<ValueTween<float>>(nullptr, nullptr, 0.0f, seconds, Ease::Linear, nullptr,
                                                        false));
}

TweenPtr Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    TweenPtr t = Wait(seconds);
    // The call occupies the tween's one completion slot: setting OnComplete on the returned tween
    // replaces it, and a Kill without completing drops it.
    t->OnComplete(std::move(callback));
    return t;
}

void Tweens::KillAll(bool complete) { TweenRunner::KillAll(complete); }

int Tweens::Kill(NodeRef node, bool complete) {
    Node* n = node.Get();
    return n ? TweenRunner::KillTweensOf(n, complete) : 0;
}

int Tweens::KillBelow(NodeRef node) {
    Node* n = node.Get();
    return n ? TweenRunner::KillTweensBelow(n) : 0;
}

std::size_t Tweens::PlayingCount() { return TweenRunner::PlayingCount(); }

}  // namespace eng
