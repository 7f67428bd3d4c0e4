#include "engine/ui/Image.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/Fields.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

constexpr const char* kTypeNames[] = {"Simple", "Sliced", "Tiled", "Filled"};

}  // namespace

void Image::SetSprite(SpritePtr s) {
    sprite = std::move(s);
    spriteName = sprite ? sprite->name : std::string();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (sprite && rt) rt->SetSize(sprite->Size());
}

void Image::Deserialize(const Json& f) {
    Graphic::Deserialize(f);
    fields::Read(f, "sprite", &spriteName);
    fields::ReadEnum(f, "imageType", kTypeNames, &imageType);
    fields::Read(f, "fillAmount", &fillAmount);
    fillAmount = Clamp01(fillAmount);
    fields::Read(f, "preserveAspect", &preserveAspect);
}

Json Image::Serialize() const {
    Json o = Graphic::Serialize();
    if (!spriteName.empty()) o->Set("sprite", JsonValue::String(spriteName));
    o->Set("imageType", JsonValue::String(kTypeNames[int(imageType)]));
    o->Set("fillAmount", fields::Number(fillAmount));
    o->Set("preserveAspect", JsonValue::Bool(preserveAspect));
    return o;
}

void RawImage::SetTexture(TexturePtr t) {
    texture = std::move(t);
    textureName = texture ? texture->name : std::string();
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
