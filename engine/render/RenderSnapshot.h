#pragma once
// What one frame shows: the contract between the engine and a drawing
// backend (docs/engine.md, "The render contract").
//
// The engine builds the snapshot from the scene (Renderer::Snapshot()); a
// backend only draws it, in this order:
//
//   for each camera view, in `cameras` order (by Camera::depth):
//       clear its viewport as `clear` says,
//       draw world[view.worldBegin .. view.worldBegin + view.worldCount)
//   then every canvas item, in `canvas` order, over everything.
//
// Everything is final: the animated pose (animator clips, looks, blinking,
// easing) is already in every matrix, colour and in whether an item is
// there at all. A backend never eases, blinks or lays out anything itself.
//
// World items are unit shapes (MeshGeometry.h) placed by `world` (the final
// local-to-world matrix) after scaling by `size`. Lighting is flat: a face
// with world normal n is drawn in colour × Shade(n) (RenderLight below).
//
// Canvas items are in screen pixels, origin at the bottom left, y up.
// A quad has four corners (lower left, upper left, upper right, lower
// right of the source rectangle, so rotated widgets and fills come out
// right; a triangle repeats a corner); a text run is one laid-out line.
//
// Pointers and views (node, text) stay valid until the next snapshot is
// built or the end of the frame that built it, whichever comes first.
// Textures are shared pointers: a backend may keep them as cache keys.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Texture.h"

namespace eng {

class Node;
class Font;

// The primitive shapes of a MeshRenderer. Each is a unit shape centred on
// the origin, 1 across along x, y and z (the quad: 1 × 1 in the xy plane,
// facing −z, i.e. towards a camera looking along +z); `size` scales it.
enum class MeshShape { Box, RoundedBox, Cylinder, Capsule, Sphere, Cone, Quad };

const char* MeshShapeName(MeshShape shape);
// False when the name is none of the shapes ("Box", "RoundedBox", ...).
bool ParseMeshShape(std::string_view name, MeshShape* out);

enum class WorldItemKind {
    Mesh,    // a MeshRenderer's shape
    Sprite,  // a textured quad (world sprite, billboard, particle)
};

struct WorldItem {
    WorldItemKind kind = WorldItemKind::Mesh;
    MeshShape shape = MeshShape::Quad;  // Quad for every sprite
    // Final local-to-world matrix, the animated pose included; for a
    // billboard it already faces the view's camera.
    Matrix4x4 world;
    // The unit shape is scaled by this before `world` (mesh size, sprite
    // width and height in world units with z 1).
    Vector3 size{1, 1, 1};
    // Rounded box only: the corner radius as a fraction 0..0.5 of the
    // smallest side.
    float roundness = 0.0f;
    // Colour with alpha, the animator's colour and the parents' alpha
    // included. Multiplies the texture.
    Color color = Color::white();
    // Flat lit by the snapshot's light (meshes as a rule); unlit items are
    // drawn in `color` as it is.
    bool lit = true;
    TexturePtr texture;         // none: plain colour
    Rect uv{0, 0, 1, 1};        // part of the texture, 0..1, origin lower left
    int layer = 0;              // the node's layer
    int sortingOrder = 0;       // sprites: drawn after lower orders at equal depth
    float depth = 0.0f;         // distance along the view's forward axis (for sorting)
    const Node* node = nullptr; // the node drawn (tests, debugging)
};

enum class CameraClear { Color, DepthOnly, Nothing };

struct CameraView {
    const Node* node = nullptr;
    int order = 0;                     // Camera::depth; lower draws first
    CameraClear clear = CameraClear::Color;
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;  // bit l: layer l is drawn
    Rect viewport{0, 0, 1, 1};         // 0..1 of the screen, origin lower left
    Rect pixelRect;                    // the same in pixels
    Vector3 position;                  // the eye, world space
    Matrix4x4 view;                    // world to camera space
    Matrix4x4 projection;              // camera space to clip space (left-handed)
    Matrix4x4 viewProjection;          // projection × view
    std::uint32_t worldBegin = 0;      // its items in RenderSnapshot::world
    std::uint32_t worldCount = 0;
};

// The one directional light of the world. A face with world normal n gets
//   shade = ambient + (1 − ambient) × max(0, dot(n, −direction))
// and is drawn in rgb × shade × light colour (alpha unchanged).
struct RenderLight {
    Vector3 direction = Vector3(0.3f, -1.0f, 0.5f).Normalized();  // the way the light travels
    Color color = Color::white();
    float ambient = 0.45f;

    float Shade(Vector3 worldNormal) const;
    Color Lit(Color c, Vector3 worldNormal) const;
};

enum class CanvasItemKind { Quad, Text };

struct CanvasItem {
    CanvasItemKind kind = CanvasItemKind::Quad;
    // Quad: the corners in pixels and their texture coordinates (0..1,
    // origin lower left): lower left, upper left, upper right, lower right.
    Vector2 corners[4];
    Vector2 uvs[4];
    TexturePtr texture;  // none: plain colour
    Color color = Color::white();

    // Text: one line, drawn with its left end at `position` (pixels, the
    // top-left corner of the line's box; the box is `size` wide and one
    // line high), in `font` at `fontSize` pixels.
    std::string_view text;           // UTF-8
    Vector2 position;
    Vector2 size;                    // the line's measured width, line height
    const Font* font = nullptr;      // none: the backend's default font
    std::string_view fontName;
    float fontSize = 0.0f;           // pixels
    int fontStyle = 0;               // FontStyle: 0 normal, 1 bold, 2 italic, 3 both

    // Both kinds: draw only inside `clip` (pixels) when `clipped`.
    bool clipped = false;
    Rect clip;
    int canvasOrder = 0;             // the root canvas's sortingOrder
    const Node* node = nullptr;      // the node drawn (tests, debugging)
};

struct RenderSnapshot {
    std::uint64_t frame = 0;         // Time::frameCount when built
    int screenWidth = 0;
    int screenHeight = 0;
    RenderLight light;
    std::vector<CameraView> cameras; // drawing order
    std::vector<WorldItem> world;    // grouped by camera view, each group back to front
    std::vector<CanvasItem> canvas;  // drawing order, after every camera

    // A view's items.
    const WorldItem* begin(const CameraView& v) const { return world.data() + v.worldBegin; }
    const WorldItem* end(const CameraView& v) const { return world.data() + v.worldBegin + v.worldCount; }

    // ---- queries for tests and tools (linear searches)
    // The first world item of a node in the first view that draws it, or none.
    const WorldItem* FindWorld(const Node* node) const;
    // The first canvas item of a node, or none.
    const CanvasItem* FindCanvas(const Node* node) const;
    // Every canvas item of a node.
    std::vector<const CanvasItem*> CanvasOf(const Node* node) const;
    // Whether a node appears at all.
    bool Draws(const Node* node) const { return FindWorld(node) || FindCanvas(node); }
};

}  // namespace eng
