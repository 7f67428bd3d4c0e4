#pragma once
// A vertically scrolling view: a content node that moves inside a viewport,
// tied to a vertical scroll bar.
//
// The nodes are found by relative path below the view: `viewport`
// ("Viewport"), `content` ("Viewport/Content", a child of the viewport) and
// `verticalScrollbar` ("Scrollbar Vertical"; "" for none). A content node
// with a Text grows to the height its laid-out lines need (Text::
// PreferredHeight: lines wrapped to the content's width, measured through
// the font backend). The viewport clips what it shows: the view gives it a
// RectMask2D when it wakes, unless it has one. Every frame the view places the content from the position:
// 1 shows its top, 0 its bottom; the scroll bar's value is the position, and
// its size the visible part of the content. Dragging on the view scrolls.
//
// Template fields: "viewport", "content", "verticalScrollbar", "interactable".
#include <string>

#include "engine/ui/Selectable.h"

namespace eng {

class RectTransform;
class Scrollbar;

class ScrollRect : public Selectable {
public:
    std::string viewport = "Viewport";
    std::string content = "Viewport/Content";
    std::string verticalScrollbar = "Scrollbar Vertical";

    // 0 (bottom of the content in view) .. 1 (top in view).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    // Places the content now (the frame's Update does it too).
    void Layout();

    RectTransform* Viewport() const;
    RectTransform* Content() const;
    Scrollbar* Bar() const;

    void Awake() override;
    void OnPointerDown(Vector2 screenPoint) override;
    void OnDrag(Vector2 screenPoint) override;
    void Update(float dt) override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    // How far the content reaches beyond the viewport, in canvas units.
    float Overflow() const;
    void EnsureMask();
    bool masked_ = false;
    float position_ = 1.0f;
    float dragStartY_ = 0.0f;
    float dragStartPosition_ = 1.0f;
};

}  // namespace eng
