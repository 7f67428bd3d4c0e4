#pragma once
// The base of widgets that react to the pointer: buttons, text fields,
// scroll bars. The UI event system (UI.h) finds the selectable that owns a
// touch (the nearest one at or above the topmost graphic under the pointer)
// and calls it:
//
//   OnPointerDown   the pointer went down on it
//   OnDrag          the pointer moved while held after going down on it
//   OnPointerUp     the pointer that went down on it went up (anywhere)
//   OnPointerClick  ... and went up over the same selectable
//
// A selectable that is not interactable still owns its touches (they do not
// fall through to what is below) but ignores them.
//
// Template field: "interactable".
#include "engine/scene/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Selectable : public Component {
public:
    bool interactable = true;

    // Interactable, and the script live.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    // Held down by the pointer now (for drawing a pressed look).
    bool IsPressed() const { return pressed_; }

    virtual void OnPointerDown(Vector2 screenPoint);
    virtual void OnDrag(Vector2 screenPoint) { (void)screenPoint; }
    virtual void OnPointerUp(Vector2 screenPoint);
    virtual void OnPointerClick(Vector2 screenPoint) { (void)screenPoint; }

    void Awake() override;
    void OnDisable() override { pressed_ = false; }
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    bool pressed_ = false;
};

}  // namespace eng
