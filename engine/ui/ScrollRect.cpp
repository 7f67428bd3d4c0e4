/*
 * Turns a scroll position into the local height of a content node, and pointer drags into a scroll
 * position. Update runs Layout, which sizes text content, tells the bar how much is visible and
 * then moves the content; a drag sets the position and runs Layout at once. When a bar exists its
 * value decides, and position_ is a copy that Layout refreshes.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace eng {
namespace {

template <class T>
T* Below(const Node* node, const std::string& path) {
    // An empty path means no node, which is how a view goes without a bar.
    Node* n = node && !path.empty() ? node->Find(path) : nullptr;
    return n ? n->GetComponent<T>() : nullptr;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const { return Below<RectTransform>(node(), viewport); }

RectTransform* ScrollRect::Content() const { return Below<RectTransform>(node(), content); }

Scrollbar* ScrollRect::Bar() const { return Below<Scrollbar>(node(), verticalScrollbar); }

float ScrollRect::verticalNormalizedPosition() const {
    const Scrollbar* bar = Bar();
    return bar ? bar->value() : position_;
}

// NaN or infinity counts as 0, the bottom. A stepped bar may snap the value, so position_ can
// differ from it until Layout copies it back.
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    position_ = std::isfinite(position) ? Clamp01(position) : 0.0f;
    if (Scrollbar* bar = Bar()) bar->SetValue(position_);
}

float ScrollRect::Overflow() const {
    const RectTransform* view = Viewport();
    const RectTransform* body = Content();
    if (!view || !body) return 0.0f;
    return std::max(0.0f, body->size().y - view->size().y);
}

void ScrollRect::Layout() {
    EnsureMask();
    RectTransform* view = Viewport();
    RectTransform* body = Content();
    if (!view || !body) return;
    // Comes before the heights are read, since the bar size, overflow and placement below depend
    // on the new height.
    if (const Text* text = body->GetComponent<Text>()) body->SetHeight(text->PreferredHeight());
    const float contentHeight = body->size().y;
    const float viewHeight = view->size().y;
    if (Scrollbar* bar = Bar()) {
        bar->SetSize(contentHeight > 0 ? std::min(1.0f, viewHeight / contentHeight) : 1.0f);
        position_ = bar->value();
    }
    // The content's top edge sits at the viewport's top, raised by the part
    // of the overflow that the position scrolls past.
    const float top = view->rect().yMax() + (1.0f - position_) * Overflow();
    Node* n = body->node();
    const Vector3 lp = n->LocalPosition();
    // Converts the wanted top edge to the pivot's place. With both pivots at 0.5, a viewport 400
    // high and content 1000 high, position 1 gives top 200 and y -300; position 0 gives top 800
    // and y 300.
    n->SetLocalPosition(Vector3(lp.x, top - (1.0f - body->pivot.y) * contentHeight, lp.z));
}

void ScrollRect::OnPointerDown(Vector2 screenPoint) {
    Selectable::OnPointerDown(screenPoint);
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    dragStartY_ = canvas ? canvas->ScreenToCanvas(screenPoint).y : screenPoint.y;
    dragStartPosition_ = verticalNormalizedPosition();
}

void ScrollRect::OnDrag(Vector2 screenPoint) {
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    const float overflow = Overflow();
    if (!IsInteractable() || !canvas || !(overflow > 0)) return;
    // Dragging up lifts the content and brings its lower part into view.
    const float moved = canvas->ScreenToCanvas(screenPoint).y - dragStartY_;
    // Measured from the press, so snapping does not build up between drags. With an overflow of
    // 600, starting at 1 and moving up 150 gives 0.75.
    SetVerticalNormalizedPosition(dragStartPosition_ - moved / overflow);
    Layout();
}

void ScrollRect::Awake() {
    Selectable::Awake();
    EnsureMask();
}

void ScrollRect::EnsureMask() {
    // Set only once the viewport is found, so Layout retries until then.
    if (masked_) return;
    RectTransform* view = Viewport();
    if (!view) return;
    masked_ = true;
    if (!view->GetComponent<RectMask2D>()) view->node()->AddComponent<RectMask2D>();
}

void ScrollRect::Update(float) { Layout(); }

void ScrollRect::Deserialize(const Json& f) {
    Selectable::Deserialize(f);
    fields::Read(f, "viewport", &viewport);
    fields::Read(f, "content", &content);
    fields::Read(f, "verticalScrollbar", &verticalScrollbar);
}

Json ScrollRect::Serialize() const {
    Json o = Selectable::Serialize();
    o->Set("viewport", JsonValue::String(viewport));
    o->Set("content", JsonValue::String(content));
    o->Set("verticalScrollbar", JsonValue::String(verticalScrollbar));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::ScrollRect, ScrollRect)
