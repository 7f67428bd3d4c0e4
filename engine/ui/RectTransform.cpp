/*
 * Lays out a widget's rectangle from its anchors, pivot and sizeDelta, relative to the size its
 * parent offers. Sizes are found by walking up the tree on demand, ending at a root canvas, whose
 * size comes from the screen. The position lives in the node's local position, and the anchored
 * position is only a view of it, measured from AnchorPoint. A position that is loaded, or set
 * before there is a node, waits in pendingAnchoredPosition_ until Awake applies it.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fields.h"

namespace eng {
namespace {

const Canvas* RootCanvasOn(const Node* node) {
    const Canvas* c = node ? node->GetComponent<Canvas>() : nullptr;
    return c && c->IsRootCanvas() ? c : nullptr;
}

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

// A root canvas comes first, even over a RectTransform on the same node. A node with neither
// passes on what its own parent offers, and a tree that runs out gives zero.
Vector2 RectTransform::SizeOffered(const Node* node) {
    if (!node) return {};
    if (const Canvas* c = RootCanvasOn(node)) return c->CanvasSize();
    if (const auto* rt = node->GetComponent<RectTransform>()) return rt->size();
    return ParentSizeOf(node);
}

Vector2 RectTransform::PivotOffered(const Node* node) {
    if (!node || RootCanvasOn(node)) return {0.5f, 0.5f};
    if (const auto* rt = node->GetComponent<RectTransform>()) return rt->pivot;
    return {0.5f, 0.5f};
}

Vector2 RectTransform::ParentSizeOf(const Node* node) { return node ? SizeOffered(node->Parent()) : Vector2(); }

Rect RectTransform::rect() const {
    Vector2 size = sizeDelta;
    if (const Canvas* c = RootCanvasOn(node())) {
        // A root canvas's rectangle is the screen, centred on its origin.
        size = c->CanvasSize();
        return Rect(-size.x / 2, -size.y / 2, size.x, size.y);
    }
    // With equal anchors the parent's size has no influence, so the walk up the tree is skipped.
    if (anchorMin != anchorMax) {
        // Under a parent 720 wide, anchors 0 to 1 with a sizeDelta of -40 give a width of 720 - 40
        // = 680.
        size += Mul(ParentSizeOf(node()), anchorMax - anchorMin);
    }
    // The pivot lies at the node's origin: 680 wide with pivot 0.5 runs from -340 to 340.
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

void RectTransform::SetSize(Vector2 size) {
    // The reverse of the sum in rect(): to be 100 wide when stretched across a parent of 720,
    // sizeDelta.x becomes -620. On a root canvas this changes nothing visible, as rect() ignores
    // sizeDelta there.
    sizeDelta = size - Mul(ParentSizeOf(node()), anchorMax - anchorMin);
}

void RectTransform::SetWidth(float width) { SetSize({width, size().y}); }

void RectTransform::SetHeight(float height) { SetSize({size().x, height}); }

Vector2 RectTransform::AnchorPoint() const {
    const Node* parent = node() ? node()->Parent() : nullptr;
    const Vector2 parentSize = SizeOffered(parent);
    const Vector2 ref = Vector2(LerpUnclamped(anchorMin.x, anchorMax.x, pivot.x), LerpUnclamped(anchorMin.y, anchorMax.y, pivot.y));
    // Measured from the parent's pivot, which is its origin. Under a parent 720 wide with pivot
    // 0.5, anchors at 0 give (0 - 0.5) × 720 = -360, the left edge.
    return Mul(ref - PivotOffered(parent), parentSize);
}

Vector2 RectTransform::anchoredPosition() const {
    if (!node()) return pendingAnchoredPosition_.value_or(Vector2());
    // If the parent changes size, this result changes even though the node has not moved.
    return node()->LocalPosition().xy() - AnchorPoint();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    if (!node()) {
        pendingAnchoredPosition_ = position;
        return;
    }
    // Clears any waiting position, so that Awake cannot put an older one over this one.
    pendingAnchoredPosition_.reset();
    const Vector3 lp = node()->LocalPosition();
    const Vector2 p = AnchorPoint() + position;
    node()->SetLocalPosition(Vector3(p.x, p.y, lp.z));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    const Rect r = rect();
    // Lower left, upper left, upper right, lower right, in the node's own space.
    const Vector3 local[4] = {{r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0},
                              {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    for (int i = 0; i < 4; ++i) out[i] = node() ? node()->TransformPoint(local[i]) : local[i];
}

Canvas* RectTransform::RootCanvas() const {
    for (const Node* n = node(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>()) return c->RootCanvas();
    return nullptr;
}

// The upright box around all four corners, so for a rotated widget it is larger than the widget.
// ContainsScreenPoint gives the exact test.
Rect RectTransform::ScreenRect() const {
    const Canvas* canvas = RootCanvas();
    if (!canvas) return {};
    Vector3 corners[4];
    GetWorldCorners(corners);
    Vector2 lo = canvas->WorldToScreen(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        const Vector2 p = canvas->WorldToScreen(corners[i]);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    const Canvas* canvas = RootCanvas();
    if (!canvas || !node()) return false;
    // Into the node's own space: exact for rotated and scaled widgets. A
    // node scaled to nothing cannot be inverted and contains no point.
    const Matrix4x4 toLocal = node()->LocalToWorldMatrix();
    if (!toLocal.IsInvertible()) return false;
    const Vector3 local = node()->InverseTransformPoint(canvas->ScreenToWorld(screenPoint));
    return rect().Contains(local.xy());
}

// Loading only stores the position, because turning it into a local one needs the parent's size
// and pivot.
void RectTransform::Awake() {
    if (pendingAnchoredPosition_) SetAnchoredPosition(*pendingAnchoredPosition_);
}

void RectTransform::Deserialize(const Json& f) {
    fields::Read(f, "anchorMin", &anchorMin);
    fields::Read(f, "anchorMax", &anchorMax);
    fields::Read(f, "pivot", &pivot);
    fields::Read(f, "sizeDelta", &sizeDelta);
    // Only a well-formed position replaces the node's own.
    Vector2 anchored(std::nanf(""), 0);
    fields::Read(f, "anchoredPosition", &anchored);
    // x is still NaN when no position was read, and the node then keeps its own.
    if (!std::isnan(anchored.x)) pendingAnchoredPosition_ = anchored;
}

Json RectTransform::Serialize() const {
    // The position travels as the node's own; only a position that was never
    // applied is written here.
    Json o = JsonValue::Object();
    o->Set("anchorMin", fields::Of(anchorMin));
    o->Set("anchorMax", fields::Of(anchorMax));
    o->Set("pivot", fields::Of(pivot));
    o->Set("sizeDelta", fields::Of(sizeDelta));
    if (pendingAnchoredPosition_) o->Set("anchoredPosition", fields::Of(*pendingAnchoredPosition_));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::RectTransform, RectTransform)
