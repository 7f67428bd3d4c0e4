/*
 * Loads and saves the fonts under one template field, leaving the conversion to the list type
 * itself.
 */
#include "screens/FontList.h"

#include "engine/scene/ComponentRegistry.h"

void FontList::Deserialize(const eng::Json& fields) { fontList.Read(eng::JsonGet(fields, "fontList")); }

eng::Json FontList::Serialize() const {
    eng::Json o = eng::JsonValue::Object();
    o->Set("fontList", fontList.Write());
    return o;
}

ENG_REGISTER_COMPONENT(FontList)
