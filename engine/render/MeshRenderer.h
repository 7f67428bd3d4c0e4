#pragma once
// Shapes for 3D nodes.
//
// MeshRenderer gives its node a primitive shape (MeshShape: box, rounded
// box, cylinder, capsule, sphere, cone, quad), of `size` world units in the
// node's local space (before the node's scale), centred on the node plus
// `center`, in `color` (with alpha), optionally textured, flat lit by the
// world's one directional light (Renderer::Light) unless `lit` is off.
//
// Template fields:
//   {"type": "MeshRenderer", "shape": "RoundedBox", "size": [0.9, 0.2, 0.9],
//    "center": [0, 0.1, 0], "roundness": 0.15, "color": [1, 1, 1, 1],
//    "texture": "Floor", "lit": true}
// "texture" is a name resolved through eng::Assets when the node wakes, or
// on the frame it arrives; a missing texture is logged once and the shape
// is drawn without it.
//
// SpriteRenderer draws a sprite as a quad in the node's xy plane (facing
// −z), or, with `billboard`, turned to face each camera (markers, effect
// particles). Its size is `size` world units; a zero size takes the
// sprite's pixel size divided by its pixelsPerUnit (1 × 1 without a
// sprite). `sortingOrder` orders sprites at equal depth.
//
// Template fields:
//   {"type": "SpriteRenderer", "sprite": "HintArrow", "size": [0.8, 0.8],
//    "color": "#FFFFFFFF", "billboard": false, "flipX": false, "flipY": false,
//    "sortingOrder": 0}
// "sprite" is a name resolved like a texture; without a sprite the quad is
// drawn in its colour only when `drawWithoutSprite` ("drawWithoutSprite")
// is set — an unresolved marker shows nothing.
#include <string>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSnapshot.h"
#include "engine/ui/Sprite.h"

namespace eng {

class MeshRenderer : public Component {
public:
    MeshRenderer() { drawKind_ = DrawKind::Mesh; }

    MeshShape shape = MeshShape::Box;
    Vector3 size{1, 1, 1};
    Vector3 center;
    float roundness = 0.15f;  // rounded box: corner radius, fraction of the smallest side (0..0.5)
    Color color = Color::white();
    bool lit = true;
    TexturePtr texture;
    std::string textureName;  // the template's texture, resolved through eng::Assets

    // Sets the texture (none clears it) and its name.
    void SetTexture(TexturePtr t);
    // The texture, looked up by name when not resolved yet (none while it
    // has not arrived).
    const TexturePtr& ResolvedTexture();

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    std::uint64_t triedGeneration_ = 0;
};

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { drawKind_ = DrawKind::Sprite; }

    SpritePtr sprite;
    std::string spriteName;  // the template's sprite, resolved through eng::Assets
    Vector2 size;            // world units; zero: from the sprite
    Color color = Color::white();
    bool billboard = false;
    bool flipX = false;
    bool flipY = false;
    bool drawWithoutSprite = false;
    int sortingOrder = 0;

    // Sets the sprite (none clears it) and its name.
    void SetSprite(SpritePtr s);
    // The sprite, looked up by name when not resolved yet.
    const SpritePtr& ResolvedSprite();
    // The drawn size in world units.
    Vector2 DrawnSize();

    void Awake() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    std::uint64_t triedGeneration_ = 0;
};

}  // namespace eng
