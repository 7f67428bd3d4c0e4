#pragma once
// Draws the engine's render snapshot (engine/render/RenderSnapshot.h) with
// an SDL renderer, through SDL_RenderGeometry.
//
// Order, as the snapshot says: for each camera view, its viewport is
// cleared as the view asks, then its world items are drawn back to front
// (projected, lit flat and sorted by the engine's ProjectView: no depth
// buffer needed); then every canvas item over everything. Quads are two
// triangles each; consecutive triangles with the same texture and clip go
// to the renderer in one call. A quad that is an upright rectangle showing
// whole texels (most of an interface) is drawn as a filled or copied
// rectangle instead, the same picture at a fraction of the software
// renderer's cost. A text run is one line drawn by the SDL
// font backend (SdlFontBackend) at its pixel size, stretched to the width
// the engine measured; with another font backend installed text is not
// drawn. Clipped items are drawn inside their clip rectangle only.
//
// Textures are decoded once (PNG or JPEG through SDL2_image, or the
// texture's own pixels) and kept while the engine's texture lives; a texture
// that cannot be decoded is logged once and its items drawn in their
// colour. Rendered text lines are kept while they are drawn, and dropped
// after kKeepFrames frames without use.
//
// Nothing here knows the game: every decision is the snapshot's.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/SdlScaledCopies.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/BackendCaches.h"
#include "engine/render/RenderSnapshot.h"

namespace eng::sdl {

class SdlFontBackend;

class SdlRenderBackend {
public:
    static constexpr std::uint64_t kKeepFrames = 300;
    // A translucent plain rectangle at least this large is drawn as a veil.
    static constexpr float kVeilPixels = 256.0f * 256.0f;

    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend();
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Builds the engine's snapshot of the scene as it is now and draws it
    // (not presented).
    void Draw();
    // Draws a given snapshot.
    void Draw(const RenderSnapshot& snapshot);

    // Draws text with these glyphs (the default font) instead of the
    // installed font backend: for pictures of a game whose layout measures
    // with another backend. None returns to the installed backend.
    void SetGlyphs(SdlFontBackend* glyphs) { glyphs_ = glyphs; }

    // For tests: what the last Draw sent and what is kept.
    std::size_t TrianglesDrawn() const { return triangles_; }
    std::size_t GeometryCalls() const { return calls_; }
    std::size_t RectanglesDrawn() const { return rects_; }
    std::size_t TexturesKept() const { return textures_.Size(); }
    std::size_t TextLinesKept() const { return lines_.Size(); }
    std::size_t ScaledCopiesKept() const { return scaled_.Size(); }
    // Whether a still world is kept as a picture (on by default; benchmarks
    // measure drawing it every frame with it off).
    void KeepStillWorld(bool on) { keepWorld_ = on; }
    // Whether the last Draw copied the world from the picture kept of it.
    bool WorldKept() const { return worldKept_ && worldCopied_; }

private:
    struct LineEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int advance = 0;
    };

    SDL_Texture* TextureFor(const TexturePtr& texture);
    SDL_Texture* Decode(const Texture& texture);
    const LineEntry* LineFor(const CanvasItem& item);
    void ClearView(const CameraView& view);
    void DrawWorld(const RenderSnapshot& snapshot, const CameraView& view);
    void DrawTriangles(const std::optional<SDL_Rect>& clip);
    // The software renderer draws a full-screen view's clear and world
    // into a picture of its own once they have stayed the same for
    // SdlScaledCopies::kFramesBeforeCopy frames,
    // and copies that picture while they stay so (a menu over the board);
    // false when the view is not one to keep.
    bool DrawWorldKept(const RenderSnapshot& snapshot, const CameraView& view);
    bool MakeWorldPicture();
    void DrawQuad(const CanvasItem& item);
    // An upright rectangle as a fill or a copy; false when the item is not one.
    bool DrawRect(const CanvasItem& item, SDL_Texture* texture, SDL_Color color);
    void DrawText(const CanvasItem& item);
    // A copy of src to dst, from a copy scaled once when the sizes differ
    // (software renderer), the colour and alpha modulated.
    void Copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color);
    void DestroyTexture(SDL_Texture* texture);
    void Batch(SDL_Texture* texture, const std::optional<SDL_Rect>& clip, bool opaque = false);
    void Push(Vector2 screen, Vector2 uv, SDL_Color color);
    void Flush();
    void Forget();
    std::optional<SDL_Rect> ClipOf(const CanvasItem& item) const;
    // Whether a rectangle (SDL's pixels) covers the whole output.
    bool CoversOutput(const SDL_Rect& r) const;

    SDL_Renderer* renderer_;
    bool software_ = false;
    SdlFontBackend* glyphs_ = nullptr;
    int width_ = 0;   // of the output
    int height_ = 0;  // of the output, for turning y over
    std::vector<SDL_Vertex> vertices_;
    std::vector<ScreenTriangle> triangles3d_;
    SDL_Texture* batchTexture_ = nullptr;
    std::optional<SDL_Rect> batchClip_;
    bool batchOpaque_ = false;
    SdlScaledCopies scaled_;
    SDL_Texture* world_ = nullptr;  // the kept picture of the world
    int worldWidth_ = 0;
    int worldHeight_ = 0;
    std::uint64_t worldHash_ = 0;   // of what the world drew last frame
    int worldSameFrames_ = 0;       // frames it has been the same
    bool worldKept_ = false;        // world_ holds it
    bool worldCopied_ = false;
    bool keepWorld_ = true;
    TextureCache<SDL_Texture*> textures_;  // none: could not be decoded
    LineCache<LineEntry> lines_;
    std::string lineKey_;
    std::vector<std::uint8_t> upload_;
    std::uint64_t frame_ = 0;
    std::size_t triangles_ = 0;
    std::size_t calls_ = 0;
    std::size_t rects_ = 0;
};

// A colour 0..1 as SDL's bytes (clamped, rounded).
SDL_Color ToSdlColor(const Color& c);

}  // namespace eng::sdl
