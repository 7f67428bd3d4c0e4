/*
 * Casts rays against box colliders. Each collider adds itself to a shared list when built and
 * leaves it when destroyed; Raycast and RaycastAll walk that list, pass over colliders that cannot
 * be hit or lie outside the layer mask, and ask Intersect about the rest. Intersect moves the ray
 * into the node's space, where the box is aligned with the axes however the node is turned or
 * scaled, and reports the hit in world space.
 */
#include "engine/input/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

struct ColliderList {
    std::vector<BoxCollider*> colliders;
};

std::vector<BoxCollider*>& Registry() { return internal::Slot<ColliderList>().colliders; }

float Axis(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

// The list holds raw pointers, which stay valid because the destructor takes them out again.
BoxCollider::BoxCollider() { Registry().push_back(this); }

BoxCollider::~BoxCollider() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<BoxCollider*>& BoxCollider::All() { return Registry(); }

bool BoxCollider::CanBeHit() const {
    return !IsDestroyed() && node() && !node()->IsDestroyed() && IsActiveAndEnabled();
}

bool BoxCollider::Intersect(const Ray& ray, float maxDistance, RaycastHit* hit) const {
    // The negated comparison also turns away a NaN distance.
    if (!node() || !(maxDistance >= 0.0f)) return false;
    // With a unit direction, the ray parameter t is a distance in world units and can be compared
    // with maxDistance.
    const Vector3 dirWorld = ray.direction.Normalized();
    if (dirWorld.SqrMagnitude() == 0.0f) return false;
    const Matrix4x4 toWorld = node()->LocalToWorldMatrix();
    if (!toWorld.IsInvertible()) return false;  // a node scaled to nothing
    const Matrix4x4 toLocal = toWorld.Inverse();
    // In the node's space the ray keeps its parameter: a point at distance t
    // along the world ray is at t along the transformed (unnormalised) ray.
    const Vector3 o = toLocal.MultiplyPoint3x4(ray.origin);
    // Must not be normalised again. On a node scaled by 2, d has length 0.5, so t = 3 covers 1.5
    // local units but still 3 in the world.
    const Vector3 d = toLocal.MultiplyVector(dirWorld);
    // The absolute values keep lo at or below hi when a size is negative.
    const Vector3 half(std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f);
    const Vector3 lo = center - half;
    const Vector3 hi = center + half;

    // The ray is inside the box while it lies between the two faces of every axis, so tNear keeps
    // the latest entry and tFar the earliest exit. For a unit box at the local origin and a ray
    // from (0, 0, -5) along +z, x and y set no limit and z gives 4.5 and 5.5: a hit at 4.5 with
    // entry sign -1, a normal along -z.
    double tNear = -INFINITY;
    double tFar = INFINITY;
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const double oi = Axis(o, i), di = Axis(d, i), loi = Axis(lo, i), hii = Axis(hi, i);
        // The ray runs parallel to these two faces, so dividing is no use: it misses if it starts
        // outside them, and otherwise this axis sets no limit.
        if (std::fabs(di) < 1e-12) {
            if (oi < loi || oi > hii) return false;
            continue;
        }
        double t1 = (loi - oi) / di;
        double t2 = (hii - oi) / di;
        // A ray heading towards the negative side meets the hi face first.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tNear) {
            tNear = t1;
            entryAxis = i;
            entrySign = di > 0 ? -1.0f : 1.0f;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Behind the origin, or the origin inside the box.
    if (entryAxis < 0 || tNear < 0.0 || tNear > maxDistance) return false;
    if (hit) {
        const float t = static_cast<float>(tNear);
        hit->node = node()->Ref();
        hit->collider = const_cast<BoxCollider*>(this);
        hit->point = ray.origin + dirWorld * t;
        hit->distance = t;
        // Normals go to the world by the inverse transpose.
        Vector3 n(toLocal(entryAxis, 0), toLocal(entryAxis, 1), toLocal(entryAxis, 2));
        // The sign turns the normal against the ray's direction on the entry axis.
        hit->normal = (n * entrySign).Normalized();
    }
    return true;
}

void BoxCollider::Deserialize(const Json& fields) {
    if (!fields) return;
    fields::Read(fields, "center", &center);
    fields::Read(fields, "size", &size);
}

Json BoxCollider::Serialize() const {
    Json out = JsonValue::Object();
    out->Set("center", fields::Of(center));
    out->Set("size", fields::Of(size));
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* c : BoxCollider::All()) {
        // CanBeHit has to come first, as it makes sure node() is not null before the layer is
        // read.
        if (!c->CanBeHit() || !InMask(c->node()->Layer(), layerMask)) continue;
        RaycastHit h;
        if (c->Intersect(ray, maxDistance, &h)) hits.push_back(h);
    }
    // Stable, so colliders at equal distances keep their list order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    bool found = false;
    RaycastHit best;
    for (BoxCollider* c : BoxCollider::All()) {
        if (!c->CanBeHit() || !InMask(c->node()->Layer(), layerMask)) continue;
        RaycastHit h;
        // Strictly nearer, so the first collider in the list wins a tie, in line with the first
        // entry from RaycastAll.
        if (c->Intersect(ray, maxDistance, &h) && (!found || h.distance < best.distance)) {
            best = h;
            found = true;
        }
    }
    // On a miss the caller's hit is left untouched.
    if (found && hit) *hit = best;
    return found;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::BoxCollider, BoxCollider)
