#pragma once
// Draws the engine's render snapshot (engine/render/RenderSnapshot.h) with
// WebGL, the picture the desktop's SDL backend draws.
//
// Order, as the snapshot says: for each camera view, its viewport is
// cleared as the view asks, then its world items are drawn back to front
// (projected, lit flat and sorted by the engine's ProjectView, as on the
// desktop); then every canvas item over everything. Everything is drawn as
// triangles in pixels through one shader (colour × texture, a white texel
// for plain colour), blended over what is there; consecutive triangles with
// the same texture and clip go to WebGL in one draw call. Clip rectangles
// and views smaller than the canvas are scissor rectangles.
//
// A frame is first written down (its clears and draw calls, and every
// vertex), then handed to WebGL in one vertex upload. A frame written down
// exactly as the one before it, on a canvas of the same size and with no
// texture made or dropped since, is not drawn again: the canvas keeps its
// picture, and a still screen costs the browser no drawing at all.
//
// Text runs are lines rasterised by the browser's Canvas 2D context
// (WebFontBackend) at their pixel size, stretched to the width the engine
// measured, placed like the desktop's: the line's box from its top left.
//
// Textures are uploaded once (PNG or JPEG decoded by stb_image, or the
// texture's own pixels), rows bottom to top so the engine's texture
// coordinates apply as they are; kept while the engine's texture lives.
// A texture that cannot be decoded is logged once and its items drawn in
// their colour. Text lines are dropped after kKeepFrames frames unused.
//
// Nothing here knows the game: every decision is the snapshot's.
#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/BackendCaches.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/RenderSnapshot.h"

namespace eng::web {

class WebFontBackend;

class WebGlRenderBackend {
public:
    static constexpr std::uint64_t kKeepFrames = 300;

    // On the current WebGL context; none, with the reason, when the shader
    // cannot be built.
    static std::unique_ptr<WebGlRenderBackend> Create(std::string* error);
    ~WebGlRenderBackend();
    WebGlRenderBackend(const WebGlRenderBackend&) = delete;
    WebGlRenderBackend& operator=(const WebGlRenderBackend&) = delete;

    // Builds the engine's snapshot of the scene as it is now and draws it
    // into a canvas of width x height pixels.
    void Draw(int width, int height);
    void Draw(const RenderSnapshot& snapshot, int width, int height);

    std::size_t TrianglesDrawn() const { return triangles_; }
    std::size_t DrawCalls() const { return calls_; }
    std::size_t TexturesKept() const { return textures_.Size(); }
    std::size_t TextLinesKept() const { return lines_.Size(); }
    // Frames left as they were because nothing in them changed.
    std::uint64_t FramesKept() const { return kept_; }
    // Draws every frame even when it is the one before (the budgets'
    // measure of a frame drawn in full).
    void SetRedrawAlways(bool always) { redrawAlways_ = always; }

private:
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    struct Clip {
        int x = 0, y = 0, w = 0, h = 0;  // pixels, origin bottom left
        bool operator==(const Clip&) const = default;
    };
    // One step of a frame: a clear, or triangles of the frame's vertices.
    struct Command {
        bool clear = false;
        bool clipped = false;
        Clip clip;
        GLuint texture = 0;
        std::uint8_t color[4] = {};  // a clear's colour
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        bool operator==(const Command&) const = default;
    };
    struct LineEntry {
        GLuint texture = 0;
        int width = 0;
        int height = 0;
        int advance = 0;
    };

    WebGlRenderBackend() = default;
    bool Build(std::string* error);
    void WarmUp();
    GLuint TextureFor(const TexturePtr& texture);
    GLuint Upload(const Texture& texture);
    const LineEntry* LineFor(const CanvasItem& item);
    void ClearView(const CameraView& view);
    void DrawWorld(const RenderSnapshot& snapshot, const CameraView& view);
    void DrawQuad(const CanvasItem& item);
    void DrawText(const CanvasItem& item);
    void Batch(GLuint texture, const std::optional<Clip>& clip);
    void Push(Vector2 p, Vector2 uv, const std::uint8_t (&c)[4]);
    // Four corners (lower left, upper left, upper right, lower right) as two triangles.
    void PushQuad(const Vector2* corners, const Vector2* uvs, const std::uint8_t (&c)[4]);
    void Flush();
    bool SameAsLastFrame() const;
    // Textures and text lines made or dropped so far.
    std::uint64_t TextureChanges() const { return textures_.Changes() + lines_.Changes(); }
    void Submit();
    void Forget();
    Clip ClipOf(const Rect& r) const;
    bool CoversOutput(const Clip& c) const;

    GLuint program_ = 0;
    GLuint buffer_ = 0;
    GLuint white_ = 0;
    GLint size_ = -1;
    GLint sampler_ = -1;
    GLint position_ = -1;
    GLint uv_ = -1;
    GLint color_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::vector<Vertex> vertices_;  // the frame being written down
    std::vector<Command> commands_;
    std::vector<Vertex> lastVertices_;  // the frame drawn last
    std::vector<Command> lastCommands_;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    std::uint64_t lastTextureChanges_ = 0;  // TextureChanges() when the last frame was drawn
    bool redrawAlways_ = false;
    std::uint64_t kept_ = 0;
    std::vector<ScreenTriangle> triangles3d_;
    GLuint batchTexture_ = 0;
    std::optional<Clip> batchClip_;
    std::size_t batchFirst_ = 0;  // the open batch's first vertex
    TextureCache<GLuint> textures_;  // 0: could not be decoded
    LineCache<LineEntry> lines_;
    std::string lineKey_;
    std::vector<std::uint8_t> upload_;
    std::uint64_t frame_ = 0;
    std::size_t triangles_ = 0;
    std::size_t calls_ = 0;
};

}  // namespace eng::web
