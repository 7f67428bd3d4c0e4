#pragma once
// The rectangle of a user-interface node, in canvas units.
//
// Canvas units are the design units of the root canvas (see Canvas.h): a
// 720 x 1280 design measures its screens in those numbers whatever the
// screen's pixels. Every UI node lives in its canvas's space: the node's
// local position (Node::LocalPosition) is where its pivot sits in its
// parent's space, exactly like any other node; the rectangle hangs around
// the pivot.
//
// - size: along each axis, parent size × (anchorMax − anchorMin) + sizeDelta.
//   With anchorMin == anchorMax (the default, both at the centre) the size is
//   sizeDelta; with anchors 0 and 1 the rectangle stretches with its parent,
//   sizeDelta then being what it adds to the parent's size.
// - rect(): the rectangle in the node's own space, x from −pivot.x × width to
//   (1 − pivot.x) × width, likewise y.
// - anchoredPosition: the pivot's offset from the anchor point, the point
//   lerp(anchorMin, anchorMax, pivot) of the parent's rectangle. It is a view
//   of the local position: reading or setting it converts with the parent's
//   size at that moment. A widget keeps its local position when its parent
//   is resized later; only stretched sizes follow the parent.
//
// The parent's rectangle is that of the nearest ancestor with a
// RectTransform (a root canvas counts with its canvas size); a plain node
// between them counts as a rectangle of that size centred on its own origin.
//
// Template fields: "anchorMin", "anchorMax", "pivot", "sizeDelta" and
// "anchoredPosition" (each [x, y]). An "anchoredPosition" in a template is
// applied when the node first wakes, once it sits under its parent.
#include <optional>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    RectTransform() { drawKind_ = DrawKind::RectTransform; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // The rectangle in the node's own space, pivot at the origin.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(Vector2 size);
    void SetWidth(float width);
    void SetHeight(float height);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // The four corners in world space: lower left, upper left, upper right,
    // lower right.
    void GetWorldCorners(Vector3 out[4]) const;
    // The root canvas this node draws in, or none.
    Canvas* RootCanvas() const;
    // The rectangle on the screen, in pixels (its bounding box when rotated);
    // empty when the node is in no canvas.
    Rect ScreenRect() const;
    // Whether a screen point (pixels) falls inside the rectangle.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // The rectangle size of a node's parent, as children measure it.
    static Vector2 ParentSizeOf(const Node* node);
    // The size a node offers its children: its own rectangle, a root
    // canvas's size, or (for a plain node) the size its parent offers.
    static Vector2 SizeOffered(const Node* node);
    // The pivot a node offers its children (the centre for a plain node).
    static Vector2 PivotOffered(const Node* node);

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    Vector2 AnchorPoint() const;  // in the parent's space
    std::optional<Vector2> pendingAnchoredPosition_;
};

}  // namespace eng
