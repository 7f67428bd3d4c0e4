/*
 * Paints a RenderSnapshot through an SDL_Renderer in painter's order: the camera views first, then
 * the canvas items. Triangles gather in vertices_ under one texture, clip and opacity; Batch
 * starts a new group when one of these changes, and Flush sends the group. Whatever bypasses the
 * batch, such as clears, rectangles, text and target switches, has to flush first or it would land
 * beneath or above the wrong things. Textures, text lines, scaled copies and a still world are
 * cached, with frame_ as the clock for ageing. Between calls the renderer's draw blend mode is
 * kept at BLEND, so code that changes it puts it back.
 */
#include "engine/platform/sdl/SdlRenderBackend.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/render/TextLines.h"

namespace eng::sdl {

namespace {

// The test is written as a negation because comparisons with NaN are false. Rounding is to
// nearest: 0.5 gives 127.5 and so 128.
Uint8 Byte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return Uint8(std::lround(v * 255.0f));
}

// Turns y over and rounds outwards, so partly covered pixels are included. With height 600, the
// rectangle x 10.5, y 20.25, 30 wide and 40 high spans x 10 to 41 and y 539 to 580, giving {10,
// 539, 31, 41}. Negative sizes become 0.
SDL_Rect ToSdlRect(const Rect& r, int height) {
    int x0 = int(std::floor(r.x));
    int x1 = int(std::ceil(r.x + r.width));
    int top = int(std::floor(float(height) - (r.y + r.height)));
    int bottom = int(std::ceil(float(height) - r.y));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

}  // namespace

SDL_Color ToSdlColor(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// If the renderer cannot be queried it counts as not software, which turns off the software-only
// shortcuts.
SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer), scaled_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Has to run before the SDL renderer is destroyed, because SDL frees a renderer's textures along
// with it. Cached entries can hold null where decoding or text rendering failed.
SdlRenderBackend::~SdlRenderBackend() {
    textures_.Clear([](SDL_Texture* t) {
        if (t) SDL_DestroyTexture(t);
    });
    lines_.Clear([](LineEntry& line) {
        if (line.texture) SDL_DestroyTexture(line.texture);
    });
    if (world_) SDL_DestroyTexture(world_);
}

void SdlRenderBackend::Draw() {
    Draw(Renderer::Snapshot());
}

void SdlRenderBackend::Draw(const RenderSnapshot& s) {
    ++frame_;
    triangles_ = 0;
    calls_ = 0;
    rects_ = 0;
    // Without an output size y cannot be turned over, so the frame is skipped with its counters at
    // zero.
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (s.cameras.empty()) {
        // Nothing looks at the world: the canvas draws over black.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    worldCopied_ = false;
    for (const CameraView& view : s.cameras) {
        // A world is kept only for a single view, because the kept picture replaces the whole
        // output and would cover an earlier view. False means nothing was drawn, and the view
        // takes the ordinary path.
        if (s.cameras.size() == 1 && DrawWorldKept(s, view)) continue;
        ClearView(view);
        DrawWorld(s, view);
    }
    for (const CanvasItem& item : s.canvas) {
        if (item.kind == CanvasItemKind::Quad)
            DrawQuad(item);
        else
            DrawText(item);
    }
    // Sends the last batch, which no later change of state would push out.
    Flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Runs after the flush, so no waiting vertices refer to a texture that is destroyed here.
    if (frame_ % kKeepFrames == 0) Forget();
}

void SdlRenderBackend::ClearView(const CameraView& view) {
    if (view.clear != CameraClear::Color) return;
    // Triangles of an earlier view must be on the target before this clear, or they would be drawn
    // over it later.
    Flush();
    SDL_Color c = ToSdlColor(view.clearColor);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_Rect r = ToSdlRect(view.pixelRect, height_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // An empty rectangle is taken as the whole output, as DrawWorld and DrawWorldKept also take
    // it. SDL_RenderClear ignores clipping, so a smaller view is filled as a rectangle instead.
    if (r.w <= 0 || r.h <= 0 || CoversOutput(r)) {
        SDL_RenderClear(renderer_);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &r);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderBackend::DrawWorld(const RenderSnapshot& s, const CameraView& view) {
    if (view.worldCount == 0) return;
    ProjectView(s, view, triangles3d_);
    // A view smaller than the screen draws inside its own rectangle.
    std::optional<SDL_Rect> clip;
    SDL_Rect r = ToSdlRect(view.pixelRect, height_);
    if (r.w > 0 && r.h > 0 && !CoversOutput(r)) clip = r;
    DrawTriangles(clip);
}

// Expects triangles3d_ already filled by ProjectView and keeps its back to front order. A missing
// or undecodable texture gives null, which leaves the triangle in its vertex colours.
void SdlRenderBackend::DrawTriangles(const std::optional<SDL_Rect>& clip) {
    for (const ScreenTriangle& t : triangles3d_) {
        SDL_Texture* texture = t.texture && *t.texture ? TextureFor(*t.texture) : nullptr;
        SDL_Color c[3] = {ToSdlColor(t.v[0].color), ToSdlColor(t.v[1].color), ToSdlColor(t.v[2].color)};
        // One translucent corner is enough to need blending across the triangle.
        Batch(texture, clip, c[0].a == 255 && c[1].a == 255 && c[2].a == 255);
        for (int k = 0; k < 3; ++k) Push(t.v[k].position, t.v[k].uv, c[k]);
    }
}

namespace {

// A running hash over raw bytes, in which order matters. Floats enter by their bits, so 0.0 and
// -0.0 count as different, which costs a redraw but never a wrong picture.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Add(float v) { Add(&v, sizeof v); }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
};

}  // namespace

// True means the view has been drawn, directly or from the picture; false leaves clearing and
// drawing to the caller. The projection is still done each frame, since its triangles are what is
// compared; the saving is in filling them.
bool SdlRenderBackend::DrawWorldKept(const RenderSnapshot& s, const CameraView& view) {
    if (!keepWorld_ || !software_ || view.clear != CameraClear::Color || view.worldCount == 0) return false;
    SDL_Rect r = ToSdlRect(view.pixelRect, height_);
    if (r.w > 0 && r.h > 0 && !CoversOutput(r)) return false;
    ProjectView(s, view, triangles3d_);
    Fnv hash;
    hash.Add(view.clearColor);
    // The output size is part of the hash, so a resize counts as a change and the picture is made
    // anew at the new size.
    hash.Add(&width_, sizeof width_);
    hash.Add(&height_, sizeof height_);
    for (const ScreenTriangle& t : triangles3d_) {
        for (const ScreenVertex& v : t.v) hash.Add(v.position), hash.Add(v.uv), hash.Add(v.color);
        const Texture* texture = t.texture ? t.texture->get() : nullptr;
        // A texture enters by its address, so putting another texture on the same triangles counts
        // as a change.
        hash.Add(&texture, sizeof texture);
    }
    const bool same = hash.h == worldHash_;
    worldHash_ = hash.h;
    worldSameFrames_ = same ? worldSameFrames_ + 1 : 0;
    if (!same) worldKept_ = false;
    // The count is 0 on the first frame of a new world, hence the + 1. Were kFramesBeforeCopy 3,
    // frames one and two would be drawn directly and the third identical one would make the
    // picture.
    const bool keep = worldSameFrames_ + 1 >= SdlScaledCopies::kFramesBeforeCopy;
    if (!keep || (!worldKept_ && !MakeWorldPicture())) {
        // Changing (or no picture to keep it in): drawn as it is.
        ClearView(view);
        DrawTriangles(std::nullopt);
        return true;
    }
    if (!worldKept_) {
        // Anything still waiting belongs to the screen, so it goes out before the target changes.
        Flush();
        if (SDL_SetRenderTarget(renderer_, world_) != 0) return false;
        ClearView(view);
        DrawTriangles(std::nullopt);
        // The batch must be sent while world_ is still the target, or the last triangles would go
        // to the screen and be missing from the picture.
        Flush();
        SDL_SetRenderTarget(renderer_, nullptr);
        worldKept_ = true;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, world_, nullptr, nullptr);
    worldCopied_ = true;
    return true;
}

// Reuses the texture while the size fits; the caller redraws its contents. After a failed creation
// world_ is null, so the next call tries again.
bool SdlRenderBackend::MakeWorldPicture() {
    if (world_ && worldWidth_ == width_ && worldHeight_ == height_) return true;
    if (world_) SDL_DestroyTexture(world_);
    world_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    worldWidth_ = width_;
    worldHeight_ = height_;
    // The picture holds the clear colour as well as the world, so it replaces what is under it
    // without blending.
    if (world_) SDL_SetTextureBlendMode(world_, SDL_BLENDMODE_NONE);
    return world_ != nullptr;
}

bool SdlRenderBackend::CoversOutput(const SDL_Rect& r) const {
    return r.x <= 0 && r.y <= 0 && r.x + r.w >= width_ && r.y + r.h >= height_;
}

// No value means unclipped, while an empty rectangle means that nothing shows; callers must keep
// the two apart.
std::optional<SDL_Rect> SdlRenderBackend::ClipOf(const CanvasItem& item) const {
    if (!item.clipped) return std::nullopt;
    return ToSdlRect(item.clip, height_);
}

// Must be called before Push, as it settles the state the vertices will be drawn with. A textured
// batch is never opaque, because its texels may carry alpha.
void SdlRenderBackend::Batch(SDL_Texture* texture, const std::optional<SDL_Rect>& clip, bool opaque) {
    opaque = opaque && !texture;
    bool sameClip = clip.has_value() == batchClip_.has_value() &&
                    (!clip || std::memcmp(&*clip, &*batchClip_, sizeof(SDL_Rect)) == 0);
    if (texture == batchTexture_ && sameClip && opaque == batchOpaque_) return;
    // Flush reads the batch fields, so the old group goes out before they are overwritten.
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip;
    batchOpaque_ = opaque;
}

// Both y and v are turned over, from the engine's bottom-up to SDL's top-down. With height 600, y
// 100 becomes 500 and v 0.25 becomes 0.75.
void SdlRenderBackend::Push(Vector2 screen, Vector2 uv, SDL_Color color) {
    SDL_Vertex v;
    v.position = {screen.x, float(height_) - screen.y};
    v.color = color;
    v.tex_coord = {uv.x, 1.0f - uv.y};
    vertices_.push_back(v);
}

// The batch fields stay as they are afterwards, so further vertices in the same state need no new
// setup. The clip is set each time because rectangles and text change it in between.
void SdlRenderBackend::Flush() {
    if (vertices_.empty()) return;
    if (batchClip_) {
        if (batchClip_->w <= 0 || batchClip_->h <= 0) {  // clipped away entirely
            vertices_.clear();
            return;
        }
        SDL_RenderSetClipRect(renderer_, &*batchClip_);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (batchTexture_ && software_) {
        // SDL's software renderer turns two triangles that make an upright
        // rectangle into a rotated copy, and gets the texture's turn wrong
        // for a quad turned by a quarter. Moving every other triangle by a
        // thousandth of a pixel keeps neighbours from sharing corners, so
        // they are drawn as the triangles they are.
        constexpr float kNudge = 1.0f / 1024.0f;
        // Six vertices are one quad, so this moves the first triangle of each pair and leaves the
        // second in place.
        for (std::size_t i = 0; i + 2 < vertices_.size(); i += 6)
            for (std::size_t k = i; k < i + 3; ++k) {
                vertices_[k].position.x += kNudge;
                vertices_[k].position.y += kNudge;
            }
    }
    // Opaque plain colour: no blending to pay for.
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Without an index list, each three vertices in a row form one triangle.
    SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), int(vertices_.size()), nullptr, 0);
    if (batchOpaque_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    triangles_ += vertices_.size() / 3;
    ++calls_;
    vertices_.clear();
}

// Corners run lower left, upper left, upper right, lower right, so an upright rectangle shares x
// along 0-1 and 2-3 and y along 0-3 and 1-2. False must be returned before anything is drawn,
// since DrawQuad then draws the item as geometry.
bool SdlRenderBackend::DrawRect(const CanvasItem& item, SDL_Texture* texture, SDL_Color color) {
    const Vector2* p = item.corners;
    const Vector2* t = item.uvs;
    auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
    if (!same(p[0].x, p[1].x) || !same(p[2].x, p[3].x) || !same(p[0].y, p[3].y) || !same(p[1].y, p[2].y))
        return false;
    if (!(p[2].x > p[0].x) || !(p[2].y > p[0].y)) return false;  // mirrored or empty: the general path
    // Edges on whole pixels: the renderer rounds each rectangle on its own,
    // so neighbours that share a fractional edge (the slices of a scaled
    // panel) could leave a pixel's gap between them.
    const float left = std::round(p[0].x), right = std::round(p[2].x);
    const float bottom = std::round(p[0].y), top = std::round(p[2].y);
    // A sliver that rounds to nothing goes through geometry instead of vanishing here.
    if (!(right > left) || !(top > bottom)) return false;
    SDL_FRect dst{left, float(height_) - top, right - left, top - bottom};
    SDL_Rect src{0, 0, 0, 0};
    if (texture) {
        if (!same(t[0].x, t[1].x) || !same(t[2].x, t[3].x) || !same(t[0].y, t[3].y) || !same(t[1].y, t[2].y))
            return false;
        if (!(t[2].x > t[0].x) || !(t[2].y > t[0].y)) return false;
        int tw = 0, th = 0;
        if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
        // Only a source of whole texels: anything finer goes through geometry.
        float x0 = t[0].x * float(tw), x1 = t[2].x * float(tw);
        // Rows count from the top in SDL, so v is turned over. In a 64x64 texture, u 0.25 to 0.5
        // and v 0 to 0.25 give x 16 to 32 and y 48 to 64, so src is {16, 48, 16, 16}.
        float y0 = (1.0f - t[2].y) * float(th), y1 = (1.0f - t[0].y) * float(th);
        auto whole = [](float v) { return std::fabs(v - std::round(v)) < 0.01f; };
        if (!whole(x0) || !whole(x1) || !whole(y0) || !whole(y1)) return false;
        src = {int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)),
               int(std::lround(y1 - y0))};
    }
    // The rectangle is drawn at once, so earlier batched items must go out first to stay beneath
    // it.
    Flush();
    std::optional<SDL_Rect> clip = ClipOf(item);
    // Entirely clipped away still counts as handled; false would send it through geometry for
    // nothing.
    if (clip && (clip->w <= 0 || clip->h <= 0)) return true;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    if (texture) {
        Copy(texture, src, dst, color);
    } else if (color.a != 255 && software_ && dst.w * dst.h >= kVeilPixels) {
        // A veil: an opaque plain texture blended at the veil's alpha.
        SDL_Rect at{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
        SDL_Texture* plain = scaled_.Plain(color, at.w, at.h, frame_);
        if (plain) {
            SDL_SetTextureAlphaMod(plain, color.a);
            SDL_RenderCopy(renderer_, plain, nullptr, &at);
        } else {
            // With no plain texture to be had, the veil is blended as an ordinary fill.
            SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer_, &dst);
        }
    } else {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        // Opaque: a plain fill, no blending to pay for.
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &dst);
        if (color.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    ++rects_;
    return true;
}

void SdlRenderBackend::Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color) {
    // The software renderer places a copy at whole pixels, truncated.
    SDL_Rect at{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    SDL_Texture* scaled = nullptr;
    // Scaling is cached for the software renderer only; at equal sizes the source is copied
    // directly.
    if (software_ && (at.w != src.w || at.h != src.h)) scaled = scaled_.Get(texture, src, at.w, at.h, frame_);
    SDL_Texture* drawn = scaled ? scaled : texture;
    SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn, color.a);
    // An opaque copy drawn at full alpha covers what is under it: no blending.
    Uint32 format = 0;
    // RGB888 has no alpha channel, so such a copy at full alpha hides what is beneath and can be
    // written without blending.
    bool cover = scaled && color.a == 255 && SDL_QueryTexture(scaled, &format, nullptr, nullptr, nullptr) == 0 &&
                 format == SDL_PIXELFORMAT_RGB888;
    if (cover) SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
    if (scaled)
        SDL_RenderCopy(renderer_, scaled, nullptr, &at);
    else
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
    if (cover) SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);
    // These textures are cached and shared between items, so the tint is taken off again before
    // the next one uses them.
    SDL_SetTextureColorMod(drawn, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn, 255);
}

void SdlRenderBackend::DestroyTexture(SDL_Texture* texture) {
    if (!texture) return;
    // Scaled copies are looked up by this pointer, and SDL may give the same address to a later
    // texture, so they go before their source does.
    scaled_.Drop(texture);
    SDL_DestroyTexture(texture);
}

void SdlRenderBackend::DrawQuad(const CanvasItem& item) {
    SDL_Color color = ToSdlColor(item.color);
    // Invisible items leave before their texture is looked up or decoded.
    if (color.a == 0) return;
    SDL_Texture* texture = item.texture ? TextureFor(item.texture) : nullptr;
    if (DrawRect(item, texture, color)) return;
    // Rotated, mirrored or finer than whole texel quads end up here. They are batched as blended,
    // even in a plain opaque colour.
    Batch(texture, ClipOf(item));
    const Vector2* p = item.corners;
    const Vector2* t = item.uvs;
    // Lower left, upper left, upper right; lower left, upper right, lower right.
    Push(p[0], t[0], color);
    Push(p[1], t[1], color);
    Push(p[2], t[2], color);
    Push(p[0], t[0], color);
    Push(p[2], t[2], color);
    Push(p[3], t[3], color);
}

const SdlRenderBackend::LineEntry* SdlRenderBackend::LineFor(const CanvasItem& item) {
    // With another kind of font backend installed the cast gives null, and no line is drawn.
    SdlFontBackend* fonts = glyphs_ ? glyphs_ : dynamic_cast<SdlFontBackend*>(&Fonts::Backend());
    // Lines are rendered at whole pixel sizes, so 23.6 becomes 24; sizes outside 1 to 1024 give no
    // line.
    int px = int(std::lround(item.fontSize));
    if (!fonts || item.text.empty() || px < 1 || px > 1024) return nullptr;
    // Glyphs set through SetGlyphs use handle 0, their default font, because the item's own font
    // belongs to the installed backend.
    const std::uint64_t handle = glyphs_ ? 0 : Fonts::Handle(item.font);
    TextLineKey(item, handle, px, lineKey_);
    return &lines_.Get(lineKey_, frame_, [&](LineEntry& e) {
        // If rendering fails the entry keeps a null texture, which DrawText skips.
        if (SDL_Surface* s = fonts->RenderLine(handle, item.text, px, item.fontStyle, &e.advance)) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.width = s->w;
            e.height = s->h;
            SDL_FreeSurface(s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
    });
}

void SdlRenderBackend::DrawText(const CanvasItem& item) {
    SDL_Color color = ToSdlColor(item.color);
    if (color.a == 0) return;
    const LineEntry* line = LineFor(item);
    if (!line || !line->texture) return;
    const float w = DrawnLineWidth(item, line->width, line->advance);
    float h = float(line->height);
    float x = item.position.x;
    float top = item.position.y;
    // Text is copied straight to the renderer, so items batched before it have to be drawn first.
    Flush();
    std::optional<SDL_Rect> clip = ClipOf(item);
    if (clip && (clip->w <= 0 || clip->h <= 0)) return;
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
    // The position is the line's top left corner measured from the bottom of the output: with
    // height 600, a top of 580 gives y 20.
    SDL_FRect dst{x, float(height_) - top, w, h};
    Copy(line->texture, SDL_Rect{0, 0, line->width, line->height}, dst, color);
    ++rects_;
}

SDL_Texture* SdlRenderBackend::TextureFor(const TexturePtr& texture) {
    return textures_.Get(
        texture, [this](const Texture& t) { return Decode(t); }, [this](SDL_Texture* t) { DestroyTexture(t); });
}

SDL_Texture* SdlRenderBackend::Decode(const Texture& t) {
    SDL_Texture* out = nullptr;
    // Four bytes a pixel; negative sizes count as 0, which rules out the raw pixel path.
    const std::size_t expected = std::size_t(std::max(t.width, 0)) * std::size_t(std::max(t.height, 0)) * 4;
    // Raw pixels are used only when their size matches exactly, 16 bytes for a 2x2 texture;
    // otherwise the encoded data is tried.
    if (expected > 0 && t.pixels.size() == expected) {
        // The engine's rows go bottom to top; SDL's top to bottom.
        upload_.resize(expected);
        const std::size_t row = std::size_t(t.width) * 4;
        // For a height of 3, row 0 of the upload takes row 2 of the engine's pixels.
        for (int y = 0; y < t.height; ++y)
            std::memcpy(upload_.data() + std::size_t(y) * row,
                        t.pixels.data() + std::size_t(t.height - 1 - y) * row, row);
        out =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
        if (out) SDL_UpdateTexture(out, nullptr, upload_.data(), int(row));
    } else if (!t.data.empty()) {
        // The stream reads t.data in place, and the final 1 below makes SDL_image close it whether
        // or not loading succeeds.
        SDL_RWops* rw = SDL_RWFromConstMem(t.data.data(), int(t.data.size()));
        out = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    }
    if (!out) {
        Log::Warning("render: cannot decode the texture " + t.name + "; drawn in its colour");
        return nullptr;
    }
    SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(out, SDL_ScaleModeLinear);
    return out;
}

// Lines and scaled copies age by frames without use, while textures_ gets no frame number and goes
// by the engine's textures. Both destroying callbacks use DestroyTexture, so the scaled copies of
// a dropped texture or line go with it.
void SdlRenderBackend::Forget() {
    textures_.Forget([this](SDL_Texture* t) { DestroyTexture(t); });
    lines_.Forget(frame_, kKeepFrames, [this](LineEntry& line) { DestroyTexture(line.texture); });
    scaled_.Forget(frame_, kKeepFrames);
}

}  // namespace eng::sdl
