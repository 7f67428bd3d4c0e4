#pragma once
// A scroll bar: a value from 0 to 1 and the size of its handle (the part of
// the content that is visible, 0..1). For the vertical bar (BottomToTop,
// the default) value 0 is the bottom end and 1 the top. Pressing or dragging
// on the bar moves the handle's centre to the pointer.
//
// Template fields: "value", "size", "numberOfSteps" (0: continuous),
// "direction" ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"),
// "interactable", "handleRect" (path of the handle below the bar,
// "Sliding Area/Handle"; "" for none).
//
// The handle: every frame (and on each change) the handle's anchors are set
// so that it covers `size` of the sliding area (the handle's parent) at the
// place `value` says, with a zero sizeDelta and position.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Scrollbar : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::BottomToTop;
    int numberOfSteps = 0;
    UIEvent<float> onValueChanged;
    std::string handleRect = "Sliding Area/Handle";

    // Places the handle now (the frame's Update does it too).
    void UpdateHandle();

    float value() const { return value_; }
    // Clamped to 0..1 and snapped to the steps; onValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);

    void OnPointerDown(Vector2 screenPoint) override;
    void OnDrag(Vector2 screenPoint) override;
    void Update(float dt) override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    float Snap(float value) const;
    void MoveTo(Vector2 screenPoint);
    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace eng
