#pragma once
// Sprites and sprite atlases.
//
// A sprite is a rectangle of a texture (in texture pixels, origin at the
// texture's lower-left corner) with a pivot (0..1 inside the rectangle) and
// a pixels-per-unit density. An atlas is a list of named sprites, usually
// over one shared texture.
//
// Atlases travel as JSON (the field of an atlas node script in an atlas
// archive):
//   {"name": "UIAtlas",
//    "texture": {"name": "UIAtlas", "width": 1024, "height": 1024},
//    "sprites": [{"name": "BtnBG", "rect": [0, 0, 128, 64],
//                 "pivot": [0.5, 0.5], "pixelsPerUnit": 100}]}
// "pivot" defaults to the centre, "pixelsPerUnit" to 100 and "rect" to the
// whole texture. A sprite may carry its own "texture" object.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Texture.h"

namespace eng {

class Sprite;
using SpritePtr = std::shared_ptr<Sprite>;

class Sprite {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    std::string name;
    TexturePtr texture;  // may be none for a sprite known only by name
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = kDefaultPixelsPerUnit;
    // Sliced drawing: the borders in texture pixels that keep their size
    // (left, bottom, right, top); JSON "border": [l, b, r, t].
    float border[4] = {0, 0, 0, 0};
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }

    // A sprite over part of a texture.
    static SpritePtr Create(const TexturePtr& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = kDefaultPixelsPerUnit);
    // A sprite over the whole texture, pivot at the centre, default density.
    static SpritePtr FromTexture(const TexturePtr& texture);

    // Size in texture pixels.
    Vector2 Size() const { return rect.size(); }

    static SpritePtr FromJson(const Json& json, const TexturePtr& sharedTexture = nullptr);
    Json ToJson(bool withTexture = true) const;
};

class SpriteAtlas;
using SpriteAtlasPtr = std::shared_ptr<SpriteAtlas>;

class SpriteAtlas {
public:
    std::string name;
    TexturePtr texture;
    std::vector<SpritePtr> sprites;

    // The first sprite named exactly `name`, or none.
    SpritePtr GetSprite(std::string_view spriteName) const;
    std::size_t SpriteCount() const { return sprites.size(); }
    void Add(SpritePtr sprite);

    // None when json is not an object.
    static SpriteAtlasPtr FromJson(const Json& json);
    Json ToJson() const;
};

}  // namespace eng
