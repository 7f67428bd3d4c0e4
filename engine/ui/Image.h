#pragma once
// An image: a sprite drawn into the node's rectangle, tinted by the colour;
// without a sprite, a rectangle of the colour.
//
// Template fields (besides Graphic's): "sprite" (the sprite's name, kept in
// spriteName for a loader to resolve), "imageType" ("Simple", "Sliced",
// "Tiled", "Filled"), "fillAmount" (0..1), "preserveAspect", "fillMethod"
// ("Horizontal", "Vertical", "Radial360"), "fillOrigin", "fillClockwise".
//
// Filled images show `fillAmount` of the sprite: Horizontal from the left
// (fillOrigin 0) or the right (1); Vertical from the bottom (0) or the top
// (1); Radial360 a pie sweeping from fillOrigin (0 bottom, 1 right, 2 top,
// 3 left) clockwise or not. Sliced images keep the sprite's borders at
// their size (in canvas units: pixels / pixelsPerUnit × 100 /
// pixelsPerUnitMultiplier) and stretch the middle. Tiled images are drawn
// stretched (as Simple).
//
// A sprite named by "sprite" is resolved through eng::Assets when the image
// wakes or on the frame it arrives; until then (or when it is missing) the
// image draws nothing.
#include <cstdint>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace eng {

class Image : public Graphic {
public:
    Image() { drawKind_ = DrawKind::Image; }

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpritePtr sprite;
    std::string spriteName;  // the template's sprite, until a sprite is set
    Type imageType = Type::Simple;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float pixelsPerUnitMultiplier = 1.0f;

    // Sets the sprite (none clears it) and its name.
    void SetSprite(SpritePtr s);
    // The sprite, looked up by name when not resolved yet (none while it
    // has not arrived).
    const SpritePtr& ResolvedSprite();
    // Resizes the node's rectangle to the sprite's size in pixels.
    void SetNativeSize();

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    std::uint64_t triedGeneration_ = 0;
};

// A texture drawn into the node's rectangle, uvRect choosing the part of it
// (0..1 texture coordinates). Template fields: "texture" (a name, kept in
// textureName), "uvRect" ([x, y, w, h]).
class RawImage : public Graphic {
public:
    RawImage() { drawKind_ = DrawKind::RawImage; }

    TexturePtr texture;
    std::string textureName;
    Rect uvRect{0, 0, 1, 1};

    void SetTexture(TexturePtr t);
    // The texture, looked up by name when not resolved yet.
    const TexturePtr& ResolvedTexture();

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    std::uint64_t triedGeneration_ = 0;
};

// Clips the drawing of everything below its node to the node's rectangle
// (a scroll view's viewport carries one; ScrollRect adds it when missing).
// Nested clips intersect. Items wholly outside are not drawn at all.
class RectMask2D : public Component {
public:
    RectMask2D() { drawKind_ = DrawKind::RectMask; }
};

}  // namespace eng
