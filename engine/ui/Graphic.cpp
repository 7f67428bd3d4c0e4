/*
 * Holds what drawing widgets share: a colour and a touch flag, both saved and loaded here. Derived
 * widgets extend Awake, Deserialize and Serialize by calling these versions first. Whether a
 * graphic takes touches is worked out afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/Node.h"
#include "engine/ui/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::TakesTouches() const { return raycastTarget && IsActiveAndEnabled() && rectTransform(); }

void Graphic::Awake() { UI::EnsureFrameHook(); }

void Graphic::Deserialize(const Json& f) {
    fields::Read(f, "color", &color);
    fields::Read(f, "raycastTarget", &raycastTarget);
}

Json Graphic::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("color", fields::Of(color));
    o->Set("raycastTarget", JsonValue::Bool(raycastTarget));
    return o;
}

}  // namespace eng
