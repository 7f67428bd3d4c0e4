/*
 * Reads the sprite names from the template and writes them back under the same field, leaving the
 * conversion to NamedAssetList.
 */
#include "screens/SpriteList.h"

#include "engine/scene/ComponentRegistry.h"

void SpriteList::Deserialize(const eng::Json& fields) { spriteList.Read(eng::JsonGet(fields, "spriteList")); }

eng::Json SpriteList::Serialize() const {
    eng::Json o = eng::JsonValue::Object();
    o->Set("spriteList", spriteList.Write());
    return o;
}

ENG_REGISTER_COMPONENT(SpriteList)
