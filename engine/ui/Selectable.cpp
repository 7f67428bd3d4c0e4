/*
 * Tracks the pressed state and stores the interactable flag, which derived widgets load and save
 * ahead of their own fields.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Fields.h"
#include "engine/ui/UI.h"

namespace eng {

// A press while not interactable leaves the widget unpressed.
void Selectable::OnPointerDown(Vector2) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(Vector2) { pressed_ = false; }

void Selectable::Awake() { UI::EnsureFrameHook(); }

void Selectable::Deserialize(const Json& f) { fields::Read(f, "interactable", &interactable); }

Json Selectable::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("interactable", JsonValue::Bool(interactable));
    return o;
}

}  // namespace eng
