/*
 * Converts mesh shapes to and from names, computes flat lighting and looks up a node's items in a
 * built snapshot; the pointers it returns lead into the snapshot's own vectors, so rebuilding it
 * ends their use.
 */
#include "engine/render/RenderSnapshot.h"

#include <algorithm>

namespace eng {
namespace {

// Follows the order of MeshShape; the 7 in both functions below is its length.
constexpr const char* kShapeNames[] = {"Box", "RoundedBox", "Cylinder", "Capsule", "Sphere", "Cone", "Quad"};

}  // namespace

const char* MeshShapeName(MeshShape shape) {
    const int i = int(shape);
    return i >= 0 && i < 7 ? kShapeNames[i] : kShapeNames[0];
}

bool ParseMeshShape(std::string_view name, MeshShape* out) {
    for (int i = 0; i < 7; ++i)
        if (name == kShapeNames[i]) {
            *out = MeshShape(i);
            return true;
        }
    // `out` is left untouched, so a caller's default survives an unknown name.
    return false;
}

float RenderLight::Shade(Vector3 n) const {
    // Faces turned away get 0, leaving ambient alone. At ambient 0.45, d = 0.5 gives a shade of
    // 0.725.
    const float d = std::max(0.0f, Vector3::Dot(n.Normalized(), -direction.Normalized()));
    return ambient + (1.0f - ambient) * d;
}

Color RenderLight::Lit(Color c, Vector3 n) const {
    const float s = Shade(n);
    return {c.r * s * color.r, c.g * s * color.g, c.b * s * color.b, c.a};
}

const WorldItem* RenderSnapshot::FindWorld(const Node* node) const {
    for (const auto& item : world)
        if (item.node == node) return &item;
    return nullptr;
}

const CanvasItem* RenderSnapshot::FindCanvas(const Node* node) const {
    for (const auto& item : canvas)
        if (item.node == node) return &item;
    return nullptr;
}

std::vector<const CanvasItem*> RenderSnapshot::CanvasOf(const Node* node) const {
    std::vector<const CanvasItem*> out;
    for (const auto& item : canvas)
        if (item.node == node) out.push_back(&item);
    return out;
}

}  // namespace eng
