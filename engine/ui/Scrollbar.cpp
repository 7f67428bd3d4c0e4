/*
 * Keeps a snapped value between 0 and 1 and converts it both ways: pointer positions become values
 * in MoveTo, and the value becomes handle anchors in UpdateHandle. Presses and drags only change
 * the value; the handle follows at the next Update or direct UpdateHandle call. Both conversions
 * use the same travel, 1 minus the handle size, and mirror it for the two reversed directions, so
 * they must change together.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Fields.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Same order as Direction, because Serialize indexes this table with the enum's value.
constexpr const char* kDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

}  // namespace

float Scrollbar::Snap(float v) const {
    v = std::isfinite(v) ? Clamp01(v) : 0.0f;
    // N steps make N - 1 intervals: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Counts of 0
    // and 1 leave the value continuous, which also avoids dividing by zero.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    return v;
}

void Scrollbar::SetValue(float v) {
    v = Snap(v);
    // Compared after snapping, so movement within one step raises no event.
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) { value_ = Snap(v); }

void Scrollbar::SetSize(float s) { size_ = std::isfinite(s) ? Clamp01(s) : 0.0f; }

void Scrollbar::MoveTo(Vector2 screenPoint) {
    // A full-size handle has no travel, and the division by 1 - size_ below would be by zero.
    if (!IsInteractable() || size_ >= 1.0f) return;
    const auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = rt ? rt->RootCanvas() : nullptr;
    if (!canvas) return;
    const Vector2 local = node()->InverseTransformPoint(canvas->ScreenToWorld(screenPoint)).xy();
    const Rect r = rt->rect();
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    const float length = vertical ? r.height : r.width;
    if (!(length > 0)) return;
    float t = vertical ? (local.y - r.y) / length : (local.x - r.x) / length;
    // Puts the handle's centre under the pointer: at 0.7 of the length with size 0.2, t is (0.7 -
    // 0.1) / 0.8 = 0.75. Results beyond the ends are clamped by SetValue.
    t = (t - size_ / 2) / (1 - size_);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
    SetValue(t);
}

void Scrollbar::OnPointerDown(Vector2 screenPoint) {
    Selectable::OnPointerDown(screenPoint);
    MoveTo(screenPoint);
}

void Scrollbar::OnDrag(Vector2 screenPoint) { MoveTo(screenPoint); }

void Scrollbar::UpdateHandle() {
    if (handleRect.empty() || !node()) return;
    Node* handle = node()->Find(handleRect);
    auto* rt = handle ? handle->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // The handle covers `size` of its parent, placed along the bar by value.
    const float s = size_, v = value_;
    float lo = (1.0f - s) * v, hi = lo + s;
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) {
        // Mirrors the span: value 0.25 with size 0.2 gives 0.2 to 0.4, which becomes 0.6 to 0.8.
        lo = 1.0f - hi;
        hi = lo + s;
    }
    const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
    if (vertical) {
        rt->anchorMin = {0.0f, lo};
        rt->anchorMax = {1.0f, hi};
    } else {
        rt->anchorMin = {lo, 0.0f};
        rt->anchorMax = {hi, 1.0f};
    }
    rt->sizeDelta = {0.0f, 0.0f};
    // Follows the anchors because the conversion to a local position depends on them.
    rt->SetAnchoredPosition({0.0f, 0.0f});
}

void Scrollbar::Update(float) { UpdateHandle(); }

void Scrollbar::Deserialize(const Json& f) {
    Selectable::Deserialize(f);
    float v = value_, s = size_;
    fields::Read(f, "numberOfSteps", &numberOfSteps);
    fields::Read(f, "value", &v);
    fields::Read(f, "size", &s);
    fields::ReadEnum(f, "direction", kDirectionNames, &direction);
    fields::Read(f, "handleRect", &handleRect);
    // Applied after numberOfSteps is read, since snapping uses it; loading raises no
    // onValueChanged.
    SetValueWithoutNotify(v);
    SetSize(s);
}

Json Scrollbar::Serialize() const {
    Json o = Selectable::Serialize();
    o->Set("value", fields::Number(value_));
    o->Set("size", fields::Number(size_));
    o->Set("numberOfSteps", JsonValue::Int(numberOfSteps));
    o->Set("direction", JsonValue::String(kDirectionNames[int(direction)]));
    o->Set("handleRect", JsonValue::String(handleRect));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Scrollbar, Scrollbar)
