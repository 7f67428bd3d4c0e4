#include "engine/ui/Button.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace eng {

void Button::OnPointerClick(Vector2) {
    if (IsInteractable()) Press();
}

void Button::Submit() {
    if (IsInteractable()) Press();
}

void Button::Press() {
    onClick.Invoke();
    // The bound actions look their targets up now: one destroyed by a
    // listener above does nothing. The list is walked by index in case a
    // target changes this button's list.
    const NodeRef self = nodeRef();
    for (std::size_t i = 0; i < onClickActions.size() && self; ++i) onClickActions[i].Invoke(self.Get());
}

void Button::Deserialize(const Json& f) {
    Selectable::Deserialize(f);
    if (Json list = JsonGet(f, "onClick"); list && list->IsArray()) {
        onClickActions.clear();
        for (const Json& item : list->Items()) {
            BoundAction a;
            if (BoundAction::FromJson(item, &a)) onClickActions.push_back(std::move(a));
        }
    }
}

Json Button::Serialize() const {
    Json o = Selectable::Serialize();
    if (!onClickActions.empty()) {
        Json list = JsonValue::Array();
        for (const auto& a : onClickActions) list->Push(a.ToJson());
        o->Set("onClick", list);
    }
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Button, Button)
