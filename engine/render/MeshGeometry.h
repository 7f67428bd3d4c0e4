#pragma once
// The unit shapes of MeshRenderer as triangles, and the projection of a
// snapshot's world items to screen triangles, so that every backend draws
// exactly the same picture.
//
// Unit shapes are centred on the origin and 1 across along x, y and z
// (cylinder, capsule and cone stand along y; the cone's tip is at +y; the
// quad lies in the xy plane facing −z). Normals point outwards; the
// rounded box is drawn with its edges cut (a chamfer), which flat lighting
// shows as a bevel.
//
// ProjectView turns one camera view's items into screen triangles (pixels,
// origin bottom left), flat lit by the snapshot's light, culled when facing
// away (quads and sprites are two-sided), sorted back to front (painter's
// order), so a backend without a depth buffer draws them in order. A
// triangle reaching behind the camera's plane is left out.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderSnapshot.h"

namespace eng {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct Mesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // three per triangle
};

// The unit shape (built once, kept). The unit rounded box has corners of
// radius 0.2; ProjectView builds a rounded box at each item's own size and
// roundness instead, so its corners stay round when it is stretched.
const Mesh& UnitMesh(MeshShape shape);
// A rounded box of this size and corner radius (world units), built into
// `out` (its buffers are reused).
void BuildRoundedBox(Vector3 size, float radius, Mesh& out);
// The same, built on first use and kept (what ProjectView draws).
const Mesh& RoundedBoxMesh(Vector3 size, float radius);

struct ScreenVertex {
    Vector2 position;  // pixels, origin bottom left
    Vector2 uv;
    Color color;       // lit colour with alpha
};

struct ScreenTriangle {
    ScreenVertex v[3];
    float depth = 0.0f;          // mean view depth, for sorting
    const TexturePtr* texture = nullptr;  // the item's texture (may hold none)
    std::uint32_t item = 0;      // index into RenderSnapshot::world
    std::uint32_t order = 0;     // its place as projected: equal depths keep it
};

// Projects one view's world items to screen triangles into `out` (cleared
// first; its buffer is reused): item by item in the snapshot's back-to-front
// order, each item's triangles back to front.
void ProjectView(const RenderSnapshot& snapshot, const CameraView& view, std::vector<ScreenTriangle>& out);

}  // namespace eng
