#pragma once
// Ray casts against box colliders.
//
// A BoxCollider is a node script: a box with `center` and `size` in its
// node's local space, so it follows the node's world transform, rotation
// and (also non-uniform) scale included. The node's layer (0..31) decides
// which casts see it: a cast with layer mask m sees layer l when bit l of m
// is set (mask 256 sees layer 8 only; kAllLayers sees every layer).
//
// Physics::Raycast finds the nearest box the ray enters within maxDistance
// of its origin. Boxes of inactive nodes, disabled or destroyed colliders,
// boxes behind the origin and boxes the origin lies inside are never hit.
// When two boxes are entered at the same distance the one created first
// wins.
//
// Template fields of BoxCollider: "center" [x, y, z] (default 0, 0, 0) and
// "size" [x, y, z] (default 1, 1, 1).
#include <limits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace eng {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();  // of unit length

    Ray() = default;
    // The direction is normalised here.
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class BoxCollider;

struct RaycastHit {
    NodeRef node;                     // the node of the collider hit
    BoxCollider* collider = nullptr;  // valid for the current frame
    Vector3 point;                    // world point where the ray enters the box
    Vector3 normal;                   // world normal of the face entered (unit length)
    float distance = 0.0f;            // from the ray's origin to point
};

class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    Vector3 center;
    Vector3 size = Vector3::one();

    // Every collider script in existence, in creation order.
    static const std::vector<BoxCollider*>& All();

    // Whether ray casts can see this collider at all (live, node active).
    bool CanBeHit() const;
    // True when the ray enters this box in front of its origin and within
    // maxDistance; fills hit (when given) with the entry. Ignores CanBeHit
    // and layers.
    bool Intersect(const Ray& ray, float maxDistance, RaycastHit* hit) const;

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit (see above); false when nothing is hit. hit may be null.
    static bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    static bool Raycast(const Ray& ray, RaycastHit* hit, float maxDistance = kInfinity,
                        int layerMask = kAllLayers) {
        return Raycast(ray, maxDistance, layerMask, hit);
    }
    // Every hit within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              int layerMask = kAllLayers);
    // Whether a layer mask includes a layer.
    static bool InMask(int layer, int layerMask) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
    }
};


}  // namespace eng
