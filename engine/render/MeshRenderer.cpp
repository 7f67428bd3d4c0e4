/*
 * Holds the drawing settings of a node's shape or sprite and ties them to assets by name.
 * Deserialize stores just the asset's name; Awake makes the first lookup, and later calls to the
 * Resolved methods look it up through Assets with the component's triedGeneration_. The setters
 * change pointer and name together, since Serialize writes the name and not the asset.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/io/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Fields.h"

namespace eng {

void MeshRenderer::SetTexture(TexturePtr t) {
    texture = std::move(t);
    // Clearing the texture clears the name too, so the old one is neither looked up nor saved
    // again.
    textureName = texture ? texture->name : std::string();
}

const TexturePtr& MeshRenderer::ResolvedTexture() { return Assets::Resolve(texture, textureName, triedGeneration_); }

void MeshRenderer::Awake() { ResolvedTexture(); }

void MeshRenderer::Deserialize(const Json& f) {
    std::string shapeName;
    fields::Read(f, "shape", &shapeName);
    // Without a "shape" field the current shape stays.
    if (!shapeName.empty()) ParseMeshShape(shapeName, &shape);
    fields::Read(f, "size", &size);
    fields::Read(f, "center", &center);
    fields::Read(f, "roundness", &roundness);
    // Finiteness is tested first because a NaN would not be caught by comparing it with the
    // bounds. So 0.8 becomes 0.5, and NaN or infinity becomes 0.
    roundness = std::isfinite(roundness) ? Clamp(roundness, 0.0f, 0.5f) : 0.0f;
    fields::Read(f, "color", &color);
    fields::Read(f, "lit", &lit);
    fields::Read(f, "texture", &textureName);
}

Json MeshRenderer::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("shape", JsonValue::String(MeshShapeName(shape)));
    o->Set("size", fields::Of(size));
    o->Set("center", fields::Of(center));
    o->Set("roundness", fields::Number(roundness));
    o->Set("color", fields::Of(color));
    o->Set("lit", JsonValue::Bool(lit));
    if (!textureName.empty()) o->Set("texture", JsonValue::String(textureName));
    return o;
}

void SpriteRenderer::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    spriteName = sprite ? sprite->name : std::string();
}

const SpritePtr& SpriteRenderer::ResolvedSprite() { return Assets::Resolve(sprite, spriteName, triedGeneration_); }

Vector2 SpriteRenderer::DrawnSize() {
    // One non-zero side is enough to count as an explicit size: (2, 0) is returned as it is,
    // without filling the height from the sprite.
    if (size.x != 0 || size.y != 0) return size;
    const SpritePtr& s = ResolvedSprite();
    // Written as a negated comparison so that a NaN pixelsPerUnit also ends here, along with zero
    // and negative ones.
    if (!s || !(s->pixelsPerUnit > 0)) return {1, 1};
    // A 128 by 64 pixel sprite at 100 pixels per unit is drawn 1.28 by 0.64.
    return s->Size() / s->pixelsPerUnit;
}

void SpriteRenderer::Awake() { ResolvedSprite(); }

void SpriteRenderer::Deserialize(const Json& f) {
    fields::Read(f, "sprite", &spriteName);
    fields::Read(f, "size", &size);
    fields::Read(f, "color", &color);
    fields::Read(f, "billboard", &billboard);
    fields::Read(f, "flipX", &flipX);
    fields::Read(f, "flipY", &flipY);
    fields::Read(f, "drawWithoutSprite", &drawWithoutSprite);
    fields::Read(f, "sortingOrder", &sortingOrder);
}

Json SpriteRenderer::Serialize() const {
    Json o = JsonValue::Object();
    // The name is saved even if the sprite was never resolved, so an asset that has not arrived is
    // not lost on saving.
    if (!spriteName.empty()) o->Set("sprite", JsonValue::String(spriteName));
    o->Set("size", fields::Of(size));
    o->Set("color", fields::Of(color));
    o->Set("billboard", JsonValue::Bool(billboard));
    o->Set("flipX", JsonValue::Bool(flipX));
    o->Set("flipY", JsonValue::Bool(flipY));
    o->Set("drawWithoutSprite", JsonValue::Bool(drawWithoutSprite));
    o->Set("sortingOrder", JsonValue::Int(sortingOrder));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::MeshRenderer, MeshRenderer)
ENG_REGISTER_COMPONENT_AS(eng::SpriteRenderer, SpriteRenderer)
