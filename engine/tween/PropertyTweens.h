#pragma once
// The tweens that change values: a value read and written through two
// functions (float, Vector3, Color), a node's local rotation, a node's jump.
// Made through the Tweens:: factories.
//
// Each captures its start value when it first starts (not when it is made)
// and, at the end of a cycle, sets its end value exactly.
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace eng {

// A tween whose progress p (0..1 over one cycle, through its ease) drives
// Apply; it stops when its target node, if it has one, is gone.
class PropertyTween : public Tween {
protected:
    PropertyTween(float duration, Ease ease) : Tween(duration, ease) {}
    bool StepCycle(double local, bool end) override;
    // p is the eased progress; end is true at the end of the cycle.
    virtual void Apply(float p, bool end) = 0;
};

inline float Interpolate(float a, float b, float t) { return LerpUnclamped(a, b, t); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) {
    return {LerpUnclamped(a.r, b.r, t), LerpUnclamped(a.g, b.g, t), LerpUnclamped(a.b, b.b, t),
            LerpUnclamped(a.a, b.a, t)};
}

template <class T>
class ValueTween : public PropertyTween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // With a target node the tween stops once the node is gone.
    ValueTween(Getter get, Setter set, T to, float duration, Ease ease, NodeRef target, bool hasTarget)
        : PropertyTween(duration, ease), get_(std::move(get)), set_(std::move(set)), to_(to) {
        if (hasTarget) SetTarget(target);
    }

protected:
    bool Capture() override {
        if (!TargetAlive()) return false;
        if (get_) from_ = get_();
        return true;
    }
    void Apply(float p, bool end) override {
        if (set_) set_(end ? to_ : Interpolate(from_, to_, p));
    }

private:
    Getter get_;
    Setter set_;
    T from_{};
    T to_;
};

// A node's local rotation, turned the shorter way.
class RotationTween : public PropertyTween {
public:
    RotationTween(NodeRef node, Quaternion to, float duration, Ease ease);

protected:
    bool Capture() override;
    void Apply(float p, bool end) override;

private:
    Quaternion from_;
    Quaternion to_;
};

// One jump of a node to a local position: with p the progress, x and z go
// from take-off to target in proportion to p, and
//   y = take-off y + 4 * height * p * (1 - p) + dy * (1 - (1 - p)^2),
// dy being the target's y minus the take-off y. At p = 1 the node is
// exactly at the target.
class JumpTween : public PropertyTween {
public:
    JumpTween(NodeRef node, Vector3 to, float height, float duration, Ease ease);
    // The position at progress p from a take-off point (the formula above).
    static Vector3 PositionAt(Vector3 from, Vector3 to, float height, float p);

protected:
    bool Capture() override;
    void Apply(float p, bool end) override;

private:
    Vector3 from_;
    Vector3 to_;
    float height_;
};

}  // namespace eng
