/*
 * Loads and saves the sprite atlas as JSON; a field that yields no atlas keeps the current one,
 * and no atlas writes no field.
 */
#include "screens/AtlasComponent.h"

#include "engine/scene/ComponentRegistry.h"

void AtlasComponent::Deserialize(const eng::Json& fields) {
    if (auto atlas = eng::SpriteAtlas::FromJson(eng::JsonGet(fields, "spriteAtlas"))) spriteAtlas = atlas;
}

eng::Json AtlasComponent::Serialize() const {
    eng::Json o = eng::JsonValue::Object();
    if (spriteAtlas) o->Set("spriteAtlas", spriteAtlas->ToJson());
    return o;
}

ENG_REGISTER_COMPONENT(AtlasComponent)
