#pragma once
// An image: a sprite drawn into the node's rectangle, tinted by the colour;
// without a sprite, a rectangle of the colour.
//
// Template fields (besides Graphic's): "sprite" (the sprite's name, kept in
// spriteName for a loader to resolve), "imageType" ("Simple", "Sliced",
// "Tiled", "Filled"), "fillAmount" (0..1), "preserveAspect".
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    SpritePtr sprite;
    std::string spriteName;  // the template's sprite, until a sprite is set
    Type imageType = Type::Simple;
    float fillAmount = 1.0f;
    bool preserveAspect = false;

    // Sets the sprite (none clears it) and its name.
    void SetSprite(SpritePtr s);
    // Resizes the node's rectangle to the sprite's size in pixels.
    void SetNativeSize();

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

// A texture drawn into the node's rectangle, uvRect choosing the part of it
// (0..1 texture coordinates). Template fields: "texture" (a name, kept in
// textureName), "uvRect" ([x, y, w, h]).
class RawImage : public Graphic {
public:
    TexturePtr texture;
    std::string textureName;
    Rect uvRect{0, 0, 1, 1};

    void SetTexture(TexturePtr t);

    void Deserialize(const Json& fields) override;
    Json Serialize() const override;
};

}  // namespace eng
