#include "engine/ui/Button.h"

#include "engine/ComponentRegistry.h"

namespace eng {

void Button::OnPointerClick(Vector2) {
    if (IsInteractable()) Press();
}

void Button::Submit() {
    if (IsInteractable()) Press();
}

void Button::Press() { onClick.Invoke(); }

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Button, Button)
