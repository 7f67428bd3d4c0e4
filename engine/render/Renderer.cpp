/*
 * Builds a frame's snapshot from the live scene in stages. One walk over the node tree turns
 * drawable scripts into candidates that no camera has touched yet, and notes the outermost
 * canvases on the way. Each camera then gets its own filtered, depth-sorted copy of the
 * candidates, with billboards turned to face it. Last, the noted canvases are walked in sorting
 * order and their graphics appended in pixels. All stages share one State, which keeps its buffers
 * and light between builds, so a new build or a reset overwrites the snapshot handed out before.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/internal/SceneState.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/internal/Context.h"

// Defined by the scripts' registrations (ENG_REGISTER_COMPONENT_AS).
void EngLinkComponent_MeshRenderer();
void EngLinkComponent_SpriteRenderer();
void EngLinkComponent_ParticleEmitter();

namespace eng {
namespace {

// A world item before the cameras see it.
struct Candidate {
    // Complete except for what depends on the camera: BuildViews sets the depth and, for
    // billboards, the world matrix.
    WorldItem item;
    bool billboard = false;
    Vector3 center;        // billboards: world position
    Vector3 scale{1, 1, 1};  // billboards: world scale
    float spin = 0.0f;     // billboards: degrees about the view axis
};

// A canvas with no other canvas above it. Nested canvases are drawn within their root's walk, and
// their own sortingOrder is not read.
struct CanvasRoot {
    const Node* node;
    const Canvas* canvas;
    int order;
};

// Kept between builds so the vectors can reuse their memory. The candidates and canvases mean
// something only while one snapshot is being built.
struct State {
    RenderSnapshot snapshot;
    RenderLight light;
    std::vector<Candidate> candidates;
    std::vector<CanvasRoot> canvases;
    // The first value is the negated depth, the second an index into `candidates`.
    std::vector<std::pair<float, std::uint32_t>> order;  // depth sort keys
};

State& S() { return internal::Slot<State>(); }

// An empty texture with a lasting address, so EmitImage can hold a reference either to it or to
// the sprite's texture.
const TexturePtr kNoTexture;

// Alpha multiplies like the rest, which is how a fade passes down the tree: a parent at 0.5 over a
// child at 0.5 draws the child at 0.25. Nothing is clamped.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The node's local matrix with its animator's pose applied.
Matrix4x4 PosedLocal(const Node* n, const AnimatedPose* pose) {
    Vector3 p = n->LocalPosition();
    Quaternion r = n->LocalRotation();
    Vector3 s = n->LocalScale();
    if (pose) {
        // The offset is added in the parent's space, so the node's own rotation and scale do not
        // change it.
        p += pose->offset;
        // Multiplying on the right turns the node about its own axes, on top of its own rotation.
        if (!(pose->euler == Vector3())) r = r * Quaternion::Euler(pose->euler);
        s = Vector3::Scale(s, pose->scale);
    }
    return Matrix4x4::TRS(p, r, s);
}

// A node as this frame draws it: whether its animator lets it show, its
// local matrix with the animated pose, and the pose's colour (white
// without an animator).
struct PosedNode {
    bool visible = true;
    Matrix4x4 local;
    Color color{1, 1, 1, 1};
};

PosedNode Posed(const Node* n, const Animator* animator) {
    PosedNode out;
    if (!animator) {
        out.local = PosedLocal(n, nullptr);
        return out;
    }
    const AnimatedPose pose = animator->Pose();
    out.visible = pose.visible;
    out.local = PosedLocal(n, &pose);
    out.color = pose.color;
    return out;
}

// The length of each transformed axis is the scale along it, whatever the rotation: a turned
// matrix with scale (2, 3, 1) gives (2, 3, 1). Signs are lost, so a mirrored axis comes out
// positive.
Vector3 ColumnLengths(const Matrix4x4& m) {
    auto len = [&m](int c) { return std::sqrt(m.m[c][0] * m.m[c][0] + m.m[c][1] * m.m[c][1] + m.m[c][2] * m.m[c][2]); };
    return {len(0), len(1), len(2)};
}

// The first live animator of a node and whether some live script of it is a
// canvas; the pose is read only when there is an animator.
struct NodeScripts {
    const Animator* animator = nullptr;
    const Canvas* canvas = nullptr;
    const RectTransform* rect = nullptr;
    bool mask = false;
};

// Gathers in one pass what both walks need. Where a node has several scripts of a kind, the first
// usable one wins; for masks, one is enough.
NodeScripts ScanScripts(const Node* n) {
    NodeScripts out;
    for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
        const Component* c = n->ComponentAt(i);
        switch (c->drawKind()) {
            case DrawKind::Animator:
                if (!out.animator && c->IsActiveAndEnabled()) out.animator = static_cast<const Animator*>(c);
                break;
            case DrawKind::Canvas:
                if (!out.canvas && c->IsActiveAndEnabled()) out.canvas = static_cast<const Canvas*>(c);
                break;
            case DrawKind::RectTransform:
                // A disabled RectTransform still gives the node its rectangle; only a destroyed
                // one is passed over.
                if (!out.rect && !c->IsDestroyed()) out.rect = static_cast<const RectTransform*>(c);
                break;
            case DrawKind::RectMask:
                if (c->IsActiveAndEnabled()) out.mask = true;
                break;
            default: break;
        }
    }
    return out;
}

// Texture coordinates of a sprite's rectangle (the whole texture without one).
Rect SpriteUv(const Sprite* sp) {
    // The size checks also keep the divisions below from dividing by zero.
    if (!sp || !sp->texture || sp->texture->width <= 0 || sp->texture->height <= 0) return {0, 0, 1, 1};
    const float w = float(sp->texture->width), h = float(sp->texture->height);
    // Pixels become fractions of the texture: a 64 × 32 rectangle at (64, 0) in a 256 × 128
    // texture gives x 0.25, y 0, width 0.25, height 0.25.
    return {sp->rect.x / w, sp->rect.y / h, sp->rect.width / w, sp->rect.height / h};
}

// ---------------------------------------------------------------- world

void EmitWorld(State& s, const Node* n, const Matrix4x4& world, Color tint) {
    // Candidates are added in component order, and their index is the last tie-break in
    // BuildViews. At equal depth and sorting order, a later script of the node is therefore drawn
    // over an earlier one.
    for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        const DrawKind kind = c->drawKind();
        if (kind != DrawKind::Mesh && kind != DrawKind::Sprite && kind != DrawKind::Particles) continue;
        if (!c->IsActiveAndEnabled()) continue;
        if (kind == DrawKind::Mesh) {
            auto* mr = static_cast<MeshRenderer*>(c);
            Candidate& cand = s.candidates.emplace_back();
            WorldItem& it = cand.item;
            it.kind = WorldItemKind::Mesh;
            it.shape = mr->shape;
            // Multiplying on the right applies the centre in node space, so it turns and scales
            // with the node.
            it.world = mr->center == Vector3() ? world : world * Matrix4x4::Translate(mr->center);
            it.size = mr->size;
            it.roundness = mr->shape == MeshShape::RoundedBox ? mr->roundness : 0.0f;
            it.color = Mul(mr->color, tint);
            it.lit = mr->lit;
            it.texture = mr->ResolvedTexture();
            it.layer = n->Layer();
            it.node = n;
        } else if (kind == DrawKind::Sprite) {
            auto* sr = static_cast<SpriteRenderer*>(c);
            const SpritePtr& sp = sr->ResolvedSprite();
            if (!sp && !sr->drawWithoutSprite) continue;
            Candidate& cand = s.candidates.emplace_back();
            WorldItem& it = cand.item;
            it.kind = WorldItemKind::Sprite;
            it.shape = MeshShape::Quad;
            it.world = world;
            const Vector2 size = sr->DrawnSize();
            it.size = {size.x, size.y, 1.0f};
            it.color = Mul(sr->color, tint);
            it.lit = false;
            it.texture = sp ? sp->texture : nullptr;
            Rect uv = SpriteUv(sp.get());
            // A negative width makes u run backwards across the quad: x 0.25 with width 0.5
            // becomes x 0.75 with width −0.5, which covers the same texels mirrored.
            if (sr->flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
            if (sr->flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
            it.uv = uv;
            it.layer = n->Layer();
            it.sortingOrder = sr->sortingOrder;
            it.node = n;
            if (sr->billboard) {
                // Position and scale are all a billboard keeps of its node's matrix; BuildViews
                // takes the rotation from each camera.
                cand.billboard = true;
                cand.center = world.MultiplyPoint3x4(Vector3());
                cand.scale = ColumnLengths(world);
            }
        } else {
            auto* pe = static_cast<ParticleEmitter*>(c);
            // Canvas emitters are drawn by WalkCanvas; taking them here too would show them twice.
            if (pe->space == ParticleEmitter::Space::Canvas) continue;
            const SpritePtr& sp = pe->ResolvedSprite();
            // A sprite that is named but not resolved hides the particles, while an emitter with
            // no sprite name draws plain coloured quads.
            if (!sp && !pe->spriteName.empty()) continue;
            const bool local = pe->space == ParticleEmitter::Space::Local;
            // World particles already hold world positions, so the node's scale must not touch
            // them. Local ones take both position and scale from the node's matrix.
            const Vector3 scale = local ? ColumnLengths(world) : Vector3::one();
            const Rect uv = SpriteUv(sp.get());
            for (const Particle& p : pe->Particles()) {
                Candidate& cand = s.candidates.emplace_back();
                WorldItem& it = cand.item;
                it.kind = WorldItemKind::Sprite;
                it.shape = MeshShape::Quad;
                const float size = pe->SizeOf(p);
                it.size = {size, size, 1.0f};
                it.color = Mul(pe->ColorOf(p), tint);
                it.lit = false;
                it.texture = sp ? sp->texture : nullptr;
                it.uv = uv;
                it.layer = n->Layer();
                it.node = n;
                // `it.world` is not filled in for particles; BuildViews builds it from the centre,
                // scale and spin.
                cand.billboard = true;
                cand.center = local ? world.MultiplyPoint3x4(p.position) : p.position;
                cand.scale = scale;
                cand.spin = p.rotation;
            }
        }
    }
}

// Goes depth first, passing the matrix and tint down. An inactive node, or one its animator hides,
// ends the walk for its whole subtree, so canvases below it are not noted and do not draw either.
void WalkWorld(State& s, const Node* n, const Matrix4x4& parent, Color tint, bool inCanvas) {
    if (!n->ActiveInHierarchy()) return;
    const NodeScripts scripts = ScanScripts(n);
    const PosedNode posed = Posed(n, scripts.animator);
    if (!posed.visible) return;
    const Matrix4x4 world = parent * posed.local;
    const Color t = Mul(tint, posed.color);
    // The flag stays set for the subtree, so only the outermost canvas becomes a root. Meshes and
    // sprites below a canvas are still emitted as world items.
    if (scripts.canvas && !inCanvas) {
        s.canvases.push_back({n, scripts.canvas, scripts.canvas->sortingOrder});
        inCanvas = true;
    }
    EmitWorld(s, n, world, t);
    for (std::size_t i = 0; i < n->ChildCount(); ++i) WalkWorld(s, n->GetChild(i), world, t, inCanvas);
}

// Puts the cameras in order first and gives them items second, because the item ranges are
// appended to `out.world` in the final view order.
void BuildViews(State& s, RenderSnapshot& out) {
    // Live cameras by depth, equal depths in creation order.
    for (Camera* cam : Camera::All()) {
        if (!cam->IsActiveAndEnabled()) continue;
        CameraView v;
        v.node = cam->node();
        v.order = cam->depth;
        v.clear = cam->clearFlags == Camera::ClearFlags::SolidColor ? CameraClear::Color
                  : cam->clearFlags == Camera::ClearFlags::Depth    ? CameraClear::DepthOnly
                                                                    : CameraClear::Nothing;
        v.clearColor = cam->backgroundColor;
        v.cullingMask = cam->cullingMask;
        v.viewport = {cam->rect[0], cam->rect[1], cam->rect[2], cam->rect[3]};
        // The viewport is a fraction of the screen: a width of 0.5 on a 1920 pixel screen is 960
        // pixels.
        v.pixelRect = {v.viewport.x * float(out.screenWidth), v.viewport.y * float(out.screenHeight),
                       v.viewport.width * float(out.screenWidth), v.viewport.height * float(out.screenHeight)};
        v.position = cam->node()->Position();
        v.view = cam->WorldToCameraMatrix();
        v.projection = cam->ProjectionMatrix();
        v.viewProjection = v.projection * v.view;
        // Steps back only past strictly greater orders, so equal ones keep their sequence: with
        // views at 0 and 1 present, another 0 goes between them.
        auto at = out.cameras.end();
        while (at != out.cameras.begin() && (at - 1)->order > v.order) --at;
        out.cameras.insert(at, v);
    }
    for (CameraView& v : out.cameras) {
        const Quaternion camRot = v.node->Rotation();
        // Depth is measured along this axis, not as straight distance from the eye, so items on a
        // plane facing the camera share one depth.
        const Vector3 forward = camRot * Vector3::forward();
        s.order.clear();
        for (std::uint32_t i = 0; i < s.candidates.size(); ++i) {
            const Candidate& c = s.candidates[i];
            // One bit stands for each layer, so the shift needs a layer from 0 to 31.
            if (!(v.cullingMask & (1u << unsigned(c.item.layer)))) continue;
            // A particle's item matrix is not set yet at this point, so billboards have to be
            // placed by their centre.
            const Vector3 at = c.billboard ? c.center : c.item.world.MultiplyPoint3x4(Vector3());
            // Negating the depth lets an ascending sort put far items first: depth 10 becomes −10
            // and comes before depth 2 as −2. Items behind the camera are not dropped here; their
            // depth is negative.
            s.order.emplace_back(-Vector3::Dot(at - v.position, forward), i);
        }
        // Back to front (far first); equal depths: lower sorting order
        // first, then scene order.
        std::sort(s.order.begin(), s.order.end(), [&s](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            const int oa = s.candidates[a.second].item.sortingOrder, ob = s.candidates[b.second].item.sortingOrder;
            if (oa != ob) return oa < ob;
            return a.second < b.second;
        });
        // Taken before anything is appended, so each view's items form one unbroken run right
        // after the previous view's.
        v.worldBegin = std::uint32_t(out.world.size());
        for (const auto& [negDepth, i] : s.order) {
            const Candidate& c = s.candidates[i];
            // Copied rather than moved, since several cameras may draw the same candidate, each
            // with its own depth and billboard matrix.
            WorldItem& it = out.world.emplace_back(c.item);
            it.depth = -negDepth;
            if (c.billboard) {
                // The quad takes the camera's rotation, so it lies parallel to the view plane
                // instead of pointing at the eye. Spin is applied on the right, about the quad's
                // own forward axis, which keeps it in that plane.
                Quaternion r = camRot;
                if (c.spin != 0.0f) r = r * Quaternion::AngleAxis(c.spin, Vector3::forward());
                it.world = Matrix4x4::TRS(c.center, r, c.scale);
            }
        }
        v.worldCount = std::uint32_t(out.world.size()) - v.worldBegin;
    }
}

// ---------------------------------------------------------------- canvas

struct CanvasFrame {
    float scale = 1.0f;  // canvas units to pixels
    Vector2 half;        // half the screen, pixels
    int order = 0;
    // Canvas units count from the middle of the screen, pixels from its lower left corner. On a
    // 1920 × 1080 screen with scale 2, the point (100, 50) lands on pixel (1160, 640).
    Vector2 Px(const Matrix4x4& m, float x, float y) const {
        const Vector3 p = m.MultiplyPoint3x4(Vector3(x, y, 0));
        return Vector2(p.x, p.y) * scale + half;
    }
};

// Passed by value down the canvas walk, so a mask narrows it for its own subtree and leaves
// siblings alone. `on` tells no clip at all from an empty one, which hides everything.
struct Clip {
    bool on = false;
    Rect rect;
};

// The box around the points along the screen axes; n must be at least 1, because the first point
// seeds the limits.
Rect Bounds(const Vector2* p, int n) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y), y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet collapse to zero size instead of a negative one: 0..10 and
    // 20..30 give x0 = 20 and x1 = 10, raised to 20, so the width is 0 and ApplyClip rejects it.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// False when the bounds lie wholly outside the clip (nothing to draw).
bool ApplyClip(CanvasItem& item, const Clip& clip, const Rect& bounds) {
    if (!clip.on) return true;
    if (clip.rect.width <= 0 || clip.rect.height <= 0) return false;
    // Only items wholly outside are dropped, and bounds that just touch the clip's edge are kept.
    // Cutting a partly covered item is left to the backend through `clip`.
    if (bounds.xMax() < clip.rect.xMin() || bounds.xMin() > clip.rect.xMax() || bounds.yMax() < clip.rect.yMin() ||
        bounds.yMin() > clip.rect.yMax())
        return false;
    item.clipped = true;
    item.clip = clip.rect;
    return true;
}

struct QuadSpec {
    Vector2 local[4];  // lower left, upper left, upper right, lower right (node space)
    Vector2 uv[4];
};

void EmitQuad(RenderSnapshot& out, const CanvasFrame& f, const Matrix4x4& m, const QuadSpec& q,
              const TexturePtr& texture, Color color, const Clip& clip, const Node* n) {
    CanvasItem item;
    item.kind = CanvasItemKind::Quad;
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = f.Px(m, q.local[i].x, q.local[i].y);
        item.uvs[i] = q.uv[i];
    }
    // Tested before the texture is assigned, so a dropped quad does not copy a shared pointer.
    if (!ApplyClip(item, clip, Bounds(item.corners, 4))) return;
    item.texture = texture;
    item.color = color;
    item.canvasOrder = f.order;
    item.node = n;
    out.canvas.push_back(std::move(item));
}

// A rectangle of the node's space with the matching part of uv.
QuadSpec RectQuad(float x0, float y0, float x1, float y1, const Rect& uv, const Rect& full) {
    // Maps a position by its place in `full`, so a partial rectangle shows its own piece of the
    // picture instead of squeezing in the whole. With `full` from 0 to 200 and uv from 0 to 1, x =
    // 50 gives u = 0.25.
    auto u = [&](float x) { return uv.x + (full.width != 0 ? (x - full.x) / full.width : 0.0f) * uv.width; };
    auto v = [&](float y) { return uv.y + (full.height != 0 ? (y - full.y) / full.height : 0.0f) * uv.height; };
    QuadSpec q;
    q.local[0] = {x0, y0}, q.local[1] = {x0, y1}, q.local[2] = {x1, y1}, q.local[3] = {x1, y0};
    q.uv[0] = {u(x0), v(y0)}, q.uv[1] = {u(x0), v(y1)}, q.uv[2] = {u(x1), v(y1)}, q.uv[3] = {u(x1), v(y0)};
    return q;
}

// The point of the rectangle's edge in direction angle (radians) from its
// centre, measured in the rectangle's own 0..1 space (45° is the corner).
Vector2 EdgePoint(const Rect& r, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    // Stretches the unit direction until its larger component is 1, which puts it on the edge of a
    // square. At 45° both are about 0.707, so t is about 1.414 and the point is the corner. The
    // larger one is never below 0.707, so the division is sound.
    const float t = 1.0f / std::max(std::abs(dx), std::abs(dy));
    const Vector2 c = r.center();
    return {c.x + dx * t * r.width / 2, c.y + dy * t * r.height / 2};
}

// Draws the filled part as a fan of triangles round the centre. Their outer points are the start
// ray's edge point, the corners the sweep passes and the end ray's edge point.
void EmitRadial(RenderSnapshot& out, const CanvasFrame& f, const Matrix4x4& m, const Image& img, const Rect& r,
                const Rect& uv, const TexturePtr& tex, Color color, const Clip& clip, const Node* n) {
    const float amount = Clamp01(img.fillAmount);
    if (amount <= 0) return;
    // Start direction: 0 bottom, 1 right, 2 top, 3 left.
    static constexpr float kStart[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
    // The double remainder brings any origin into 0..3, negative ones too: −1 becomes 3.
    const float a0 = kStart[((img.fillOrigin % 4) + 4) % 4];
    const float dir = img.fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    // The outline from the start ray round to the end ray: the corners the
    // sweep passes, in order.
    Vector2 pts[7];
    // Six points at most: the start, four corners and the end.
    int count = 0;
    pts[count++] = EdgePoint(r, a0);
    static constexpr float kCorners[4] = {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4};
    // Corners by their distance along the sweep from the start.
    float along[4];
    for (int i = 0; i < 4; ++i) {
        // The angle from the start ray to the corner in the sweep's own direction, wrapped into
        // one turn. Clockwise from the top, the upper right corner is π/4 away, while the upper
        // left first gives −π/4 and wraps to 7π/4.
        float d = (kCorners[i] - a0) * dir;
        d = std::fmod(d, 2.0f * kPi);
        if (d < 0) d += 2.0f * kPi;
        along[i] = d;
    }
    int idx[4] = {0, 1, 2, 3};
    // The fan joins neighbouring points, so the corners have to come in the order the sweep
    // reaches them.
    std::sort(idx, idx + 4, [&along](int a, int b) { return along[a] < along[b]; });
    // A quarter fill clockwise from the top sweeps π/2 and passes the upper right corner alone.
    // The outline is then top middle, upper right, right middle, which makes two triangles.
    for (int k = 0; k < 4; ++k)
        if (along[idx[k]] < sweep) pts[count++] = EdgePoint(r, kCorners[idx[k]]);
    pts[count++] = EdgePoint(r, a0 + dir * sweep);
    const Vector2 c = r.center();
    auto uvOf = [&](Vector2 p) {
        return Vector2(uv.x + (r.width != 0 ? (p.x - r.x) / r.width : 0) * uv.width,
                       uv.y + (r.height != 0 ? (p.y - r.y) / r.height : 0) * uv.height);
    };
    for (int i = 0; i + 1 < count; ++i) {
        // A triangle as a quad with its last corner repeated, wound the same
        // way whatever the sweep's direction.
        QuadSpec q;
        const Vector2 a = img.fillClockwise ? pts[i + 1] : pts[i];
        const Vector2 b = img.fillClockwise ? pts[i] : pts[i + 1];
        q.local[0] = c, q.local[1] = a, q.local[2] = b, q.local[3] = b;
        q.uv[0] = uvOf(c), q.uv[1] = uvOf(a), q.uv[2] = uvOf(b), q.uv[3] = uvOf(b);
        EmitQuad(out, f, m, q, tex, color, clip, n);
    }
}

// Fits the rectangle to the sprite's aspect if asked, then draws by image type. A sliced image
// without a usable border ends up at the plain quad at the bottom.
void EmitImage(RenderSnapshot& out, const CanvasFrame& f, const Matrix4x4& m, Image& img, const RectTransform& rt,
               Color tint, const Clip& clip, const Node* n) {
    const SpritePtr& sp = img.ResolvedSprite();
    if (!sp && !img.spriteName.empty()) return;  // waiting for its sprite, or it is missing
    Rect r = rt.rect();
    // Written as a negated test so that a NaN size is turned away as well.
    if (!(r.width > 0) || !(r.height > 0)) return;
    const Rect uv = SpriteUv(sp.get());
    const TexturePtr& tex = sp ? sp->texture : kNoTexture;
    const Color color = Mul(img.color, tint);
    if (img.preserveAspect && sp && sp->rect.width > 0 && sp->rect.height > 0 && img.imageType != Image::Type::Sliced) {
        const float aspect = sp->rect.width / sp->rect.height;
        // The sprite is fitted inside and centred: a 2:1 sprite in a 300 × 100 rectangle compares
        // 3 with 2, so the width shrinks to 200 with 50 free on either side.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.center().x - w / 2, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.center().y - h / 2, r.width, h};
        }
    }
    switch (img.imageType) {
        case Image::Type::Sliced:
            if (sp && sp->HasBorder() && sp->rect.width > 0 && sp->rect.height > 0) {
                // Borders keep their size in canvas units; the middle stretches.
                const float unit = 100.0f / (sp->pixelsPerUnit > 0 ? sp->pixelsPerUnit : 100.0f) /
                                   (img.pixelsPerUnitMultiplier > 0 ? img.pixelsPerUnitMultiplier : 1.0f);
                // Borders are stored left, bottom, right, top in sprite pixels. At 100 pixels per
                // unit and a multiplier of 1, a border pixel is one canvas unit; at 200 it is half
                // of one.
                float l = sp->border[0] * unit, b = sp->border[1] * unit, rr = sp->border[2] * unit,
                      t = sp->border[3] * unit;
                // Borders too wide for the rectangle shrink in proportion: 30 and 10 in a width of
                // 20 are halved to 15 and 5, leaving no middle.
                if (l + rr > r.width) {
                    const float k = r.width / (l + rr);
                    l *= k, rr *= k;
                }
                if (b + t > r.height) {
                    const float k = r.height / (b + t);
                    b *= k, t *= k;
                }
                const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
                const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
                // The texture is cut at the unscaled border pixels, so shrunken borders still show
                // their whole artwork, only smaller.
                const float us[4] = {uv.x, uv.x + sp->border[0] / sp->rect.width * uv.width,
                                     uv.x + (1 - sp->border[2] / sp->rect.width) * uv.width, uv.x + uv.width};
                const float vs[4] = {uv.y, uv.y + sp->border[1] / sp->rect.height * uv.height,
                                     uv.y + (1 - sp->border[3] / sp->rect.height) * uv.height, uv.y + uv.height};
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i) {
                        // Drops cells without area, as when a side has no border or the borders
                        // have used up the middle.
                        if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                        const Rect cell = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
                        const Rect cellUv = Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]);
                        EmitQuad(out, f, m, RectQuad(cell.x, cell.y, cell.xMax(), cell.yMax(), cellUv, cell), tex,
                                 color, clip, n);
                    }
                return;
            }
            break;
        case Image::Type::Filled: {
            const float a = Clamp01(img.fillAmount);
            if (a <= 0) return;
            if (img.fillMethod == Image::FillMethod::Radial360) {
                EmitRadial(out, f, m, img, r, uv, tex, color, clip, n);
                return;
            }
            Rect part = r;
            if (img.fillMethod == Image::FillMethod::Horizontal) {
                part.width = r.width * a;
                // Origin 1 keeps the right edge fixed and fills leftwards; any other value fills
                // from the left. The vertical case does the same with top and bottom.
                if (img.fillOrigin == 1) part.x = r.xMax() - part.width;
            } else {
                part.height = r.height * a;
                if (img.fillOrigin == 1) part.y = r.yMax() - part.height;
            }
            // Passing the whole rectangle `r` as the reference makes the fill uncover the picture
            // instead of squashing it.
            EmitQuad(out, f, m, RectQuad(part.x, part.y, part.xMax(), part.yMax(), uv, r), tex, color, clip, n);
            return;
        }
        default: break;
    }
    EmitQuad(out, f, m, RectQuad(r.x, r.y, r.xMax(), r.yMax(), uv, r), tex, color, clip, n);
}

void EmitRawImage(RenderSnapshot& out, const CanvasFrame& f, const Matrix4x4& m, RawImage& img,
                  const RectTransform& rt, Color tint, const Clip& clip, const Node* n) {
    const TexturePtr& tex = img.ResolvedTexture();
    // As with sprites, a texture that is named but not resolved draws nothing, while no name at
    // all gives a plain coloured quad.
    if (!tex && !img.textureName.empty()) return;
    const Rect r = rt.rect();
    if (!(r.width > 0) || !(r.height > 0)) return;
    EmitQuad(out, f, m, RectQuad(r.x, r.y, r.xMax(), r.yMax(), img.uvRect, r), tex, Mul(img.color, tint), clip, n);
}

void EmitText(RenderSnapshot& out, const CanvasFrame& f, const Matrix4x4& m, const Text& text,
              const RectTransform& rt, Color tint, const Clip& clip, const Node* n) {
    const auto& lines = text.Lines();
    if (lines.empty()) return;
    const Rect r = rt.rect();
    const float lh = text.LineHeight();
    const float total = lh * float(lines.size());
    const int a = int(text.alignment);
    // The alignment counts row by row, three columns each: 5 gives row 1 and column 2, middle
    // right.
    const int row = a / 3, col = a % 3;  // row 0 upper, 1 middle, 2 lower; col 0 left, 1 centre, 2 right
    // The upper edge of the first line, placed so that the whole block is aligned: three lines of
    // height 20 centred on y = 0 start at 30.
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + total / 2 : r.y + total;
    const Vector3 scale = ColumnLengths(m);
    const Color color = Mul(text.color, tint);
    const Font* font = text.ResolvedFont();
    for (const TextLine& line : lines) {
        // Each line is aligned by its own width, so centred lines of different lengths start at
        // different x.
        const float x = col == 0 ? r.x : col == 1 ? r.center().x - line.width / 2 : r.xMax() - line.width;
        CanvasItem item;
        item.kind = CanvasItemKind::Text;
        item.position = f.Px(m, x, top);
        item.size = {line.width * scale.x * f.scale, lh * scale.y * f.scale};
        const Rect bounds{item.position.x, item.position.y - item.size.y, item.size.x, item.size.y};
        // Moved on before the checks below, so empty and clipped lines still take up their height
        // and the rest keep their places.
        top -= lh;
        if (line.end <= line.begin) continue;  // an empty line draws nothing
        if (!ApplyClip(item, clip, bounds)) continue;
        // A view into the script's own string, not a copy, so that string must stay unchanged
        // while the snapshot is in use.
        item.text = std::string_view(text.text).substr(line.begin, line.end - line.begin);
        item.font = font;
        item.fontName = text.font;
        item.fontSize = float(text.fontSize) * scale.y * f.scale;
        item.fontStyle = int(text.fontStyle);
        item.color = color;
        item.canvasOrder = f.order;
        item.node = n;
        out.canvas.push_back(std::move(item));
    }
}

// The node's matrix is not applied, because particle positions are already canvas units from the
// middle of the screen. The node's tint and the clip do count.
void EmitCanvasParticles(RenderSnapshot& out, const CanvasFrame& f, ParticleEmitter& pe, Color tint,
                         const Clip& clip, const Node* n) {
    const SpritePtr& sp = pe.ResolvedSprite();
    if (!sp && !pe.spriteName.empty()) return;
    const Rect uv = SpriteUv(sp.get());
    for (const Particle& p : pe.Particles()) {
        const float half = pe.SizeOf(p) / 2;
        const float c = std::cos(p.rotation * kDeg2Rad), s = std::sin(p.rotation * kDeg2Rad);
        auto corner = [&](float x, float y) {
            // Turns the corner counterclockwise about the particle's position, with y up: at 90°
            // the lower left corner moves to the lower right.
            const Vector2 local(p.position.x + x * c - y * s, p.position.y + x * s + y * c);
            return local * f.scale + f.half;
        };
        CanvasItem item;
        item.kind = CanvasItemKind::Quad;
        item.corners[0] = corner(-half, -half), item.corners[1] = corner(-half, half);
        item.corners[2] = corner(half, half), item.corners[3] = corner(half, -half);
        item.uvs[0] = {uv.x, uv.y}, item.uvs[1] = {uv.x, uv.yMax()};
        item.uvs[2] = {uv.xMax(), uv.yMax()}, item.uvs[3] = {uv.xMax(), uv.y};
        if (!ApplyClip(item, clip, Bounds(item.corners, 4))) continue;
        item.texture = sp ? sp->texture : nullptr;
        item.color = Mul(pe.ColorOf(p), tint);
        item.canvasOrder = f.order;
        item.node = n;
        out.canvas.push_back(std::move(item));
    }
}

// Appends a node's graphics, then its particles, then its children. Later items paint over earlier
// ones, so children cover their parent and later siblings cover earlier ones.
void WalkCanvas(RenderSnapshot& out, const CanvasFrame& f, const Node* n, const Matrix4x4& parent, Color tint,
                Clip clip, bool isRoot) {
    if (!n->ActiveInHierarchy()) return;
    const NodeScripts scripts = ScanScripts(n);
    const PosedNode posed = Posed(n, scripts.animator);
    if (!posed.visible) return;
    // The root canvas is the screen: its own transform does not count.
    const Matrix4x4 m = isRoot ? Matrix4x4() : parent * posed.local;
    // A root canvas ignores its pose's movement but still takes its colour, so an animator can
    // fade a whole canvas.
    const Color t = Mul(tint, posed.color);
    // Images and text need a rectangle for their layout; particles do not, and are handled outside
    // this test.
    if (scripts.rect) {
        for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
            Component* c = n->ComponentAt(i);
            const DrawKind kind = c->drawKind();
            if (kind != DrawKind::Image && kind != DrawKind::RawImage && kind != DrawKind::Text) continue;
            if (!c->IsActiveAndEnabled()) continue;
            if (kind == DrawKind::Image) EmitImage(out, f, m, *static_cast<Image*>(c), *scripts.rect, t, clip, n);
            else if (kind == DrawKind::RawImage)
                EmitRawImage(out, f, m, *static_cast<RawImage*>(c), *scripts.rect, t, clip, n);
            else EmitText(out, f, m, *static_cast<Text*>(c), *scripts.rect, t, clip, n);
        }
    }
    // A loop of its own, so particles follow all of the node's graphics whatever the order of its
    // scripts.
    for (std::size_t i = 0; i < n->ComponentCount(); ++i) {
        Component* c = n->ComponentAt(i);
        if (c->drawKind() != DrawKind::Particles || !c->IsActiveAndEnabled()) continue;
        auto* pe = static_cast<ParticleEmitter*>(c);
        if (pe->space == ParticleEmitter::Space::Canvas) EmitCanvasParticles(out, f, *pe, t, clip, n);
    }
    // Applied after the node's own drawing, so a mask clips its children but not its own graphics.
    if (scripts.mask && scripts.rect) {
        const Rect r = scripts.rect->rect();
        // All four corners are converted because the node may be rotated; the clip is then the
        // upright box around them.
        const Vector2 corners[4] = {f.Px(m, r.x, r.y), f.Px(m, r.x, r.yMax()), f.Px(m, r.xMax(), r.yMax()),
                                    f.Px(m, r.xMax(), r.y)};
        const Rect box = Bounds(corners, 4);
        // Nested masks can only narrow the visible area.
        clip.rect = clip.on ? Intersect(clip.rect, box) : box;
        clip.on = true;
    }
    for (std::size_t i = 0; i < n->ChildCount(); ++i) WalkCanvas(out, f, n->GetChild(i), m, t, clip, false);
}

}  // namespace

// The world walk has to run first, since it fills both lists the later stages read. The result
// refers to shared storage, which the next call overwrites.
const RenderSnapshot& Renderer::Snapshot() {
    State& s = S();
    RenderSnapshot& out = s.snapshot;
    out.frame = std::uint64_t(Time::frameCount);
    out.screenWidth = Screen::width;
    out.screenHeight = Screen::height;
    // A copy, so changes made through Light() show from the next build on.
    out.light = s.light;
    out.cameras.clear();
    out.world.clear();
    out.canvas.clear();
    s.candidates.clear();
    s.canvases.clear();

    // Starts each root with the identity matrix and white, so neither alters what the nodes
    // contribute.
    for (const auto& root : detail::State().roots) WalkWorld(s, root.get(), Matrix4x4(), Color::white(), false);
    BuildViews(s, out);

    // Root canvases by sorting order, equal orders in scene order.
    for (std::size_t i = 1; i < s.canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && s.canvases[j - 1].order > s.canvases[j].order; --j)
            std::swap(s.canvases[j - 1], s.canvases[j]);
    for (const CanvasRoot& root : s.canvases) {
        CanvasFrame f;
        // Read once per root canvas; nested canvases use their root's scale, not their own.
        f.scale = root.canvas->ScaleFactor();
        f.half = Vector2(float(out.screenWidth), float(out.screenHeight)) / 2.0f;
        f.order = root.order;
        WalkCanvas(out, f, root.node, Matrix4x4(), Color::white(), Clip{}, true);
    }
    // Lets go of the candidates' texture references; the snapshot's items hold their own.
    s.candidates.clear();
    return out;
}

// Naming these functions makes a linker bring in the object files that define them when they sit
// in a static library.
void Renderer::LinkComponents() {
    ::EngLinkComponent_MeshRenderer();
    ::EngLinkComponent_SpriteRenderer();
    ::EngLinkComponent_ParticleEmitter();
}

// Builds nothing: the result is empty before the first Snapshot() and after Reset().
const RenderSnapshot& Renderer::Last() { return S().snapshot; }

// Can be changed in place; the setting lasts until Reset().
RenderLight& Renderer::Light() { return S().light; }

// References handed out earlier still point to the same objects, now back at their defaults.
// `order` can be left alone because BuildViews clears it before each use.
void Renderer::Reset() {
    State& s = S();
    s.snapshot = RenderSnapshot();
    s.light = RenderLight();
    s.candidates.clear();
    s.canvases.clear();
}

}  // namespace eng
