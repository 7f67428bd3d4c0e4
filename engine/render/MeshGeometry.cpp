#include "engine/render/MeshGeometry.h"
#include "engine/internal/Context.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace eng {
namespace {

// Adds three new vertices each time, so neighbouring faces keep their own normals and their edges
// stay hard. Indices are 16 bits wide, which limits a mesh to 65,536 vertices; the largest unit
// shape, the capsule, has 768.
void AddTriangle(Mesh& m, MeshVertex a, MeshVertex b, MeshVertex c) {
    const auto base = std::uint16_t(m.vertices.size());
    m.vertices.push_back(a), m.vertices.push_back(b), m.vertices.push_back(c);
    m.indices.push_back(base), m.indices.push_back(std::uint16_t(base + 1)), m.indices.push_back(std::uint16_t(base + 2));
}

// A flat quad a, b, c, d (clockwise seen from outside) with one normal.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    // The quad is split along the diagonal from a to c, and both halves repeat those two corners
    // with the same uv.
    AddTriangle(m, {a, n, {0, 0}}, {b, n, {0, 1}}, {c, n, {1, 1}});
    AddTriangle(m, {a, n, {0, 0}}, {c, n, {1, 1}}, {d, n, {1, 0}});
}

// A box of half sizes h whose edges are cut by r (a chamfer standing for the
// rounding; r 0 gives the plain box).
void BuildChamferedBox(Vector3 h, float r, Mesh& out) {
    out.vertices.clear();
    out.indices.clear();
    // A cut can reach at most the middle of the shortest side, where the inset faces shrink to
    // nothing. With half sizes 0.5 and r 0.2, each face lies at 0.5 and spans -0.3 to 0.3 in its
    // own plane.
    r = std::clamp(r, 0.0f, std::min({h.x, h.y, h.z}));
    const Vector3 in(h.x - r, h.y - r, h.z - r);
    // Faces: for each axis and sign, the inset face.
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2) {
            // Taking the next two axes in cyclic order gives u, v and axis the same handedness for
            // all three axes, so one corner order serves them all.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto P = [&](float su, float sv) {
                float p[3];
                p[axis] = (axis == 0 ? h.x : axis == 1 ? h.y : h.z) * float(sign);
                p[u] = (u == 0 ? in.x : u == 1 ? in.y : in.z) * su;
                p[v] = (v == 0 ? in.x : v == 1 ? in.y : in.z) * sv;
                return Vector3(p[0], p[1], p[2]);
            };
            float nn[3] = {0, 0, 0};
            nn[axis] = float(sign);
            const Vector3 n(nn[0], nn[1], nn[2]);
            // The opposite face is a mirror image, so its corners are listed the other way round
            // to keep the same winding seen from outside.
            if (sign > 0) AddQuad(out, P(-1, -1), P(1, -1), P(1, 1), P(-1, 1), n);
            else AddQuad(out, P(-1, -1), P(-1, 1), P(1, 1), P(1, -1), n);
        }
    // Without a cut the faces already meet, and the pieces below would have no area.
    if (r <= 0) return;
    // Edges and corners: triangles between the faces' corner points, their
    // normals turned outwards.
    auto corner = [&](int axis, Vector3 s) {
        // The point of one face nearest the box corner in direction s: full size along axis, inset
        // along the other two. For half sizes 0.5, r 0.2 and s (1, 1, 1), axis 0 gives (0.5, 0.3,
        // 0.3) and axis 1 gives (0.3, 0.5, 0.3).
        float p[3] = {in.x * s.x, in.y * s.y, in.z * s.z};
        const float hs[3] = {h.x, h.y, h.z};
        const float ss[3] = {s.x, s.y, s.z};
        p[axis] = hs[axis] * ss[axis];
        return Vector3(p[0], p[1], p[2]);
    };
    auto tri = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 outward) {
        // The loops visit mirrored corners with one fixed vertex order, so the cross product may
        // point inwards. Only the normal is turned; the vertices keep their order.
        Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
        if (Vector3::Dot(n, outward) < 0) n = -n;
        AddTriangle(out, {a, n, {0, 0}}, {b, n, {0, 1}}, {c, n, {1, 1}});
    };
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                const Vector3 s{float(sx), float(sy), float(sz)};
                // One triangle closes each of the eight corners, joining the nearest points of the
                // three faces that meet there.
                tri(corner(0, s), corner(1, s), corner(2, s), s);
            }
    // The twelve edge strips: along each axis, between the two other faces.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int su = -1; su <= 1; su += 2)
            for (int sv = -1; sv <= 1; sv += 2) {
                // s0 and s1 are the two ends of one box edge. The strip joins the borders of faces
                // u and v along it, and its outward direction is the diagonal between them.
                float lo[3], hi[3];
                lo[axis] = -1, hi[axis] = 1;
                lo[u] = hi[u] = float(su);
                lo[v] = hi[v] = float(sv);
                const Vector3 s0(lo[0], lo[1], lo[2]), s1(hi[0], hi[1], hi[2]);
                float o[3] = {0, 0, 0};
                o[u] = float(su), o[v] = float(sv);
                const Vector3 outward(o[0], o[1], o[2]);
                tri(corner(u, s0), corner(v, s0), corner(v, s1), outward);
                tri(corner(u, s0), corner(v, s1), corner(u, s1), outward);
            }
    }
}

// A solid of revolution about y from a profile of (radius, y) points, top
// to bottom, with `segments` around.
void BuildLathe(const std::vector<Vector2>& profile, int segments, Mesh& out) {
    // Each pair of neighbouring profile points makes one band of `segments` facets. A profile of
    // fewer than two points leaves the mesh empty.
    out.vertices.clear();
    out.indices.clear();
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int k = 0; k < segments; ++k) {
            const float a0 = 2 * kPi * float(k) / float(segments), a1 = 2 * kPi * float(k + 1) / float(segments);
            auto P = [&](const Vector2& p, float a) { return Vector3(p.x * std::cos(a), p.y, p.x * std::sin(a)); };
            // a and b lie on the band's upper ring, d and c below them.
            const Vector3 a = P(profile[i], a0), b = P(profile[i], a1), c = P(profile[i + 1], a1),
                          d = P(profile[i + 1], a0);
            const float am = (a0 + a1) / 2;
            const Vector2 dir = profile[i + 1] - profile[i];
            // The profile direction turned a quarter, then swung to the facet's middle angle so
            // the facet is flat. Going straight down, (0, -1) gives a normal pointing away from
            // the axis; going outwards along a top cap, (0.5, 0) gives straight up.
            Vector3 n = Vector3(-dir.y * std::cos(am), dir.x, -dir.y * std::sin(am)).Normalized();
            // Two equal profile points have no direction, so the normal falls back to up or down
            // by height.
            if (n.SqrMagnitude() == 0) n = Vector3(0, profile[i].y >= 0 ? 1.0f : -1.0f, 0);
            // Outward: away from the axis, or up/down for a cap.
            const Vector3 mid = (a + c) * 0.5f;
            if (Vector3::Dot(n, Vector3(mid.x, 0, mid.z)) < 0 && std::abs(dir.x) < 1e-6f) n = -n;
            // Where a ring shrinks to a point on the axis, the quad would contain a triangle
            // without area, so a single triangle is made. The test uses a small distance because
            // the cosine of a rounded quarter turn is not exactly zero.
            if ((a - b).SqrMagnitude() < 1e-12f) AddTriangle(out, {a, n, {0, 0}}, {d, n, {0, 1}}, {c, n, {1, 1}});
            else if ((c - d).SqrMagnitude() < 1e-12f) AddTriangle(out, {a, n, {0, 0}}, {d, n, {0, 1}}, {b, n, {1, 1}});
            else AddQuad(out, a, d, c, b, n);
        }
}

Mesh Make(MeshShape shape) {
    Mesh m;
    constexpr int kSegments = 16;
    switch (shape) {
        case MeshShape::Box: BuildChamferedBox({0.5f, 0.5f, 0.5f}, 0.0f, m); break;
        case MeshShape::RoundedBox: BuildChamferedBox({0.5f, 0.5f, 0.5f}, 0.2f, m); break;
        case MeshShape::Quad:
            AddQuad(m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
        // The profile starts and ends on the axis, so the first and last bands become the caps.
        case MeshShape::Cylinder: BuildLathe({{0, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, kSegments, m); break;
        case MeshShape::Cone: BuildLathe({{0, 0.5f}, {0.5f, -0.5f}, {0, -0.5f}}, kSegments, m); break;
        case MeshShape::Sphere:
        case MeshShape::Capsule: {
            // A sphere, or two half spheres of radius 0.25 around a 0.5 middle.
            std::vector<Vector2> profile;
            const bool capsule = shape == MeshShape::Capsule;
            const float r = capsule ? 0.25f : 0.5f, half = capsule ? 0.25f : 0.0f;
            constexpr int kRings = 8;
            for (int i = 0; i <= kRings; ++i) {
                // Runs from +90 to -90 degrees in steps of 22.5, which is the top to bottom order
                // BuildLathe expects.
                const float a = kPi / 2 - kPi * float(i) / float(kRings);
                // The capsule's upper half, with its equator, is lifted by 0.25 and the rest
                // lowered by 0.25. The extra point below repeats the equator at the lower height,
                // so the band between (0.25, 0.25) and (0.25, -0.25) forms the straight middle.
                const float y = r * std::sin(a) + (i <= kRings / 2 ? half : -half);
                profile.emplace_back(r * std::cos(a), y);
                if (capsule && i == kRings / 2) profile.emplace_back(r, -half);
            }
            BuildLathe(profile, kSegments, m);
            break;
        }
    }
    return m;
}

}  // namespace

const Mesh& UnitMesh(MeshShape shape) {
    // All seven are built on the first call and kept, so the returned references stay valid. The
    // loop relies on the MeshShape values running from 0 to 6; a value outside that range gets the
    // first mesh.
    static const std::array<Mesh, 7> meshes = [] {
        std::array<Mesh, 7> all;
        for (int i = 0; i < 7; ++i) all[std::size_t(i)] = Make(MeshShape(i));
        return all;
    }();
    const int i = int(shape);
    return meshes[std::size_t(i >= 0 && i < 7 ? i : 0)];
}

// The radius is limited to half the smallest side by the builder.
void BuildRoundedBox(Vector3 size, float radius, Mesh& out) { BuildChamferedBox(size * 0.5f, radius, out); }

namespace {

// Rounded boxes by size and radius, built once: a board shows a few
// sizes, drawn every frame. Beyond kMostRoundedBoxes sizes (a box being
// stretched by a tween) the cache starts again.
constexpr std::size_t kMostRoundedBoxes = 256;

struct BoxKey {
    float x, y, z, r;
    bool operator==(const BoxKey& o) const { return std::memcmp(this, &o, sizeof(BoxKey)) == 0; }
};

struct BoxKeyHash {
    std::size_t operator()(const BoxKey& k) const {
        std::uint32_t bits[4];
        std::memcpy(bits, &k, sizeof bits);
        std::size_t h = 0;
        for (std::uint32_t b : bits) h = h * 1000003u ^ b;
        return h;
    }
};

// The engine context's rounded boxes.
struct RoundedBoxCache {
    std::unordered_map<BoxKey, Mesh, BoxKeyHash> boxes;
};

}  // namespace

const Mesh& RoundedBoxMesh(Vector3 size, float radius) {
    auto& cache = internal::Slot<RoundedBoxCache>().boxes;
    // +0.0f turns -0 into 0, so equal sizes are one key.
    const BoxKey key{size.x + 0.0f, size.y + 0.0f, size.z + 0.0f, radius + 0.0f};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kMostRoundedBoxes) cache.clear();
    Mesh& mesh = cache[key];
    BuildRoundedBox(size, radius, mesh);
    return mesh;
}

void ProjectView(const RenderSnapshot& snapshot, const CameraView& view, std::vector<ScreenTriangle>& out) {
    out.clear();
    const Rect px = view.pixelRect;
    const float nearW = 1e-4f;
    for (std::uint32_t i = view.worldBegin; i < view.worldBegin + view.worldCount && i < snapshot.world.size(); ++i) {
        const WorldItem& item = snapshot.world[i];
        const Mesh* mesh = &UnitMesh(item.shape);
        Matrix4x4 model = item.world * Matrix4x4::Scale(item.size);
        if (item.shape == MeshShape::RoundedBox) {
            const float side = std::min({std::abs(item.size.x), std::abs(item.size.y), std::abs(item.size.z)});
            mesh = &RoundedBoxMesh(item.size, Clamp(item.roundness, 0.0f, 0.5f) * side);
            model = item.world;
        }
        const Matrix4x4 mvp = view.viewProjection * model;
        const bool twoSided = item.kind == WorldItemKind::Sprite || item.shape == MeshShape::Quad;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const MeshVertex* v[3] = {&mesh->vertices[mesh->indices[t]], &mesh->vertices[mesh->indices[t + 1]],
                                      &mesh->vertices[mesh->indices[t + 2]]};
            ScreenTriangle tri;
            bool behind = false;
            float depth = 0;
            Vector3 world[3];
            for (int k = 0; k < 3; ++k) {
                world[k] = model.MultiplyPoint3x4(v[k]->position);
                const Matrix4x4& m = mvp;
                const Vector3 p = v[k]->position;
                const float cx = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3);
                const float cy = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3);
                const float cw = m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3);
                if (cw <= nearW) {
                    behind = true;
                    break;
                }
                tri.v[k].position = {px.x + (cx / cw * 0.5f + 0.5f) * px.width, px.y + (cy / cw * 0.5f + 0.5f) * px.height};
                const Vector2 uv = v[k]->uv;
                tri.v[k].uv = {item.uv.x + uv.x * item.uv.width, item.uv.y + uv.y * item.uv.height};
                depth += cw;
            }
            if (behind) continue;  // crossing the camera's plane: left out
            Vector3 n = Vector3::Cross(world[1] - world[0], world[2] - world[0]).Normalized();
            const Vector3 stored = model.MultiplyVector(v[0]->normal);
            if (Vector3::Dot(n, stored) < 0) n = -n;
            if (!twoSided && Vector3::Dot(n, world[0] - view.position) >= 0) continue;  // facing away
            const Color c = item.lit && item.kind == WorldItemKind::Mesh ? snapshot.light.Lit(item.color, n) : item.color;
            for (auto& sv : tri.v) sv.color = c;
            tri.depth = depth / 3;
            tri.texture = &item.texture;
            tri.item = i;
            tri.order = static_cast<std::uint32_t>(out.size());
            out.push_back(tri);
        }
    }
    // The items come back to front already (RenderSnapshot); each item's
    // triangles are drawn together, back to front among themselves. Sorting
    // the triangles of all items together instead lets a large face of one
    // item cut through another lying on it or overlapping it: a block's top
    // through the arrow painted on it, a block's front face over the hand
    // pointing at it, a see-through marker and the block it shows in shards.
    // A plain sort with the projected order as the last key gives what a
    // stable sort would, without the temporary buffer a stable sort takes
    // every frame.
    std::sort(out.begin(), out.end(), [](const ScreenTriangle& a, const ScreenTriangle& b) {
        if (a.item != b.item) return a.item < b.item;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
}

}  // namespace eng
