/*
 * Keeps a sprite or texture together with its name, so that a widget can be loaded and saved by
 * name while the asset itself is looked up later. Deserialize stores only the name; Awake makes
 * the first lookup through the Resolved methods, which can be called again afterwards. Setting an
 * asset directly replaces the name as well.
 */
#include "engine/ui/Image.h"

#include "engine/io/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Fields.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Indexed by the enum's value when saving, so both tables must keep the order of their enums.
constexpr const char* kTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr const char* kFillNames[] = {"Horizontal", "Vertical", "Radial360"};

}  // namespace

// The name follows the sprite, so Serialize writes what is shown, and clearing the sprite leaves
// no old name to look up again.
void Image::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    spriteName = sprite ? sprite->name : std::string();
}

const SpritePtr& Image::ResolvedSprite() { return Assets::Resolve(sprite, spriteName, triedGeneration_); }

void Image::Awake() {
    Graphic::Awake();
    ResolvedSprite();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    // Uses the sprite already held and starts no lookup: an image still waiting for its sprite
    // keeps its size.
    if (sprite && rt) rt->SetSize(sprite->Size());
}

void Image::Deserialize(const Json& f) {
    Graphic::Deserialize(f);
    fields::Read(f, "sprite", &spriteName);
    fields::ReadEnum(f, "imageType", kTypeNames, &imageType);
    fields::Read(f, "fillAmount", &fillAmount);
    // A template value of 1.4 becomes 1. Code that assigns the field directly is not clamped here.
    fillAmount = Clamp01(fillAmount);
    fields::Read(f, "preserveAspect", &preserveAspect);
    fields::ReadEnum(f, "fillMethod", kFillNames, &fillMethod);
    fields::Read(f, "fillOrigin", &fillOrigin);
    fields::Read(f, "fillClockwise", &fillClockwise);
    fields::Read(f, "pixelsPerUnitMultiplier", &pixelsPerUnitMultiplier);
    // Zero, negative and NaN values all fall back to 1, as the multiplier is used as a divisor.
    if (!(pixelsPerUnitMultiplier > 0)) pixelsPerUnitMultiplier = 1.0f;
}

Json Image::Serialize() const {
    Json o = Graphic::Serialize();
    if (!spriteName.empty()) o->Set("sprite", JsonValue::String(spriteName));
    o->Set("imageType", JsonValue::String(kTypeNames[int(imageType)]));
    o->Set("fillAmount", fields::Number(fillAmount));
    o->Set("preserveAspect", JsonValue::Bool(preserveAspect));
    o->Set("fillMethod", JsonValue::String(kFillNames[int(fillMethod)]));
    o->Set("fillOrigin", JsonValue::Int(fillOrigin));
    o->Set("fillClockwise", JsonValue::Bool(fillClockwise));
    if (pixelsPerUnitMultiplier != 1.0f) o->Set("pixelsPerUnitMultiplier", fields::Number(pixelsPerUnitMultiplier));
    return o;
}

void RawImage::SetTexture(TexturePtr t) {
    texture = std::move(t);
    textureName = texture ? texture->name : std::string();
}

const TexturePtr& RawImage::ResolvedTexture() { return Assets::Resolve(texture, textureName, triedGeneration_); }

void RawImage::Awake() {
    Graphic::Awake();
    ResolvedTexture();
}

void RawImage::Deserialize(const Json& f) {
    Graphic::Deserialize(f);
    fields::Read(f, "texture", &textureName);
    fields::Read(f, "uvRect", &uvRect);
}

Json RawImage::Serialize() const {
    Json o = Graphic::Serialize();
    if (!textureName.empty()) o->Set("texture", JsonValue::String(textureName));
    o->Set("uvRect", fields::Of(uvRect));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Image, Image)
ENG_REGISTER_COMPONENT_AS(eng::RawImage, RawImage)
ENG_REGISTER_COMPONENT_AS(eng::RectMask2D, RectMask2D)
