/*
 * Builds sprites and atlases in memory and converts them to and from JSON. An atlas reads its
 * texture first and passes it to its sprites, which share that one object unless they bring their
 * own. Writing relies on the same sharing: a sprite's texture is written out only where it is a
 * different object from the atlas's.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/Fields.h"

namespace eng {
namespace {

// Gives null when there is no texture object, which lets the caller fall back to the shared one.
TexturePtr TextureFromJson(const Json& json) {
    if (!json || !json->IsObject()) return nullptr;
    std::string name;
    int w = 0, h = 0;
    fields::Read(json, "name", &name);
    fields::Read(json, "width", &w);
    fields::Read(json, "height", &h);
    return Texture::Create(name, w, h);
}

Json TextureToJson(const Texture& t) {
    Json o = JsonValue::Object();
    o->Set("name", JsonValue::String(t.name));
    o->Set("width", JsonValue::Int(t.width));
    o->Set("height", JsonValue::Int(t.height));
    return o;
}

}  // namespace

SpritePtr Sprite::Create(const TexturePtr& texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = texture;
    s->name = texture ? texture->name : std::string();
    s->rect = rect;
    s->pivot = pivot;
    // A density of zero, below zero or NaN is replaced by the default.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kDefaultPixelsPerUnit;
    return s;
}

SpritePtr Sprite::FromTexture(const TexturePtr& texture) {
    const Rect whole = texture ? Rect(0, 0, float(texture->width), float(texture->height)) : Rect();
    return Create(texture, whole);
}

SpritePtr Sprite::FromJson(const Json& json, const TexturePtr& sharedTexture) {
    if (!json || !json->IsObject()) return nullptr;
    TexturePtr texture = TextureFromJson(JsonGet(json, "texture"));
    if (!texture) texture = sharedTexture;
    // The whole texture is the starting value; a "rect" field then narrows it, so the texture has
    // to be settled first.
    Rect rect = texture ? Rect(0, 0, float(texture->width), float(texture->height)) : Rect();
    fields::Read(json, "rect", &rect);
    auto s = Create(texture, rect);
    // Create copied the texture's name; clearing it keeps an unnamed sprite from being found under
    // that name.
    s->name.clear();
    fields::Read(json, "name", &s->name);
    fields::Read(json, "pivot", &s->pivot);
    // Read into a copy so that a density of zero or less does not replace the valid one.
    float ppu = s->pixelsPerUnit;
    fields::Read(json, "pixelsPerUnit", &ppu);
    if (ppu > 0) s->pixelsPerUnit = ppu;
    Json border = JsonGet(json, "border");
    if (border && border->IsArray() && border->Size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            Json b = border->At(i);
            // Each entry is checked by itself and a bad one stays 0: [4, -1, 4, 8] gives 4, 0, 4,
            // 8. A list of any other length is ignored whole.
            if (b && b->IsNumber() && b->AsNumber() >= 0) s->border[i] = float(b->AsNumber());
        }
    }
    return s;
}

Json Sprite::ToJson(bool withTexture) const {
    Json o = JsonValue::Object();
    o->Set("name", JsonValue::String(name));
    o->Set("rect", fields::Of(rect));
    o->Set("pivot", fields::Of(pivot));
    o->Set("pixelsPerUnit", fields::Number(pixelsPerUnit));
    // Borders that are all zero can be left out, since a new sprite starts with zeros.
    if (HasBorder()) {
        Json b = JsonValue::Array();
        for (float v : border) b->Push(fields::Number(v));
        o->Set("border", b);
    }
    if (withTexture && texture) o->Set("texture", TextureToJson(*texture));
    return o;
}

// A linear search in list order, so a later sprite with a duplicate name is not reached. The list
// is public and may hold null entries, hence the test.
SpritePtr SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const SpritePtr& s : sprites)
        if (s && s->name == spriteName) return s;
    return nullptr;
}

void SpriteAtlas::Add(SpritePtr sprite) {
    // Drops null, so an item that Sprite::FromJson rejects leaves no gap in the atlas.
    if (sprite) sprites.push_back(std::move(sprite));
}

SpriteAtlasPtr SpriteAtlas::FromJson(const Json& json) {
    if (!json || !json->IsObject()) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    fields::Read(json, "name", &atlas->name);
    // Must be read before the sprites, which take it as their fallback.
    atlas->texture = TextureFromJson(JsonGet(json, "texture"));
    Json list = JsonGet(json, "sprites");
    if (list && list->IsArray())
        for (const Json& item : list->Items()) atlas->Add(Sprite::FromJson(item, atlas->texture));
    return atlas;
}

Json SpriteAtlas::ToJson() const {
    Json o = JsonValue::Object();
    o->Set("name", JsonValue::String(name));
    if (texture) o->Set("texture", TextureToJson(*texture));
    Json list = JsonValue::Array();
    // Compares pointers, not contents: a separate texture with the same name and size is still
    // written with its sprite.
    for (const SpritePtr& s : sprites)
        if (s) list->Push(s->ToJson(s->texture && s->texture != texture));
    o->Set("sprites", list);
    return o;
}

}  // namespace eng
