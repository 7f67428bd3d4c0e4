/*
 * Turns a render snapshot into a list of commands and one array of vertices, then plays that list
 * to WebGL. The drawing methods choose a texture and clip with Batch, append corners with Push,
 * and Flush closes the run into a command. Submit is where a frame's clears and draw calls are
 * issued, so everything before it can be compared with the last frame and skipped. Textures and
 * text lines are the exception: they are made in WebGL while the frame is being written down,
 * through the two caches. All of it needs the same WebGL context current, the destructor included.
 */
#include "engine/platform/web/WebGlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/web/WebFontBackend.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/render/TextLines.h"

extern "C" {
// stb_image, linked by emcc's -sSTB_IMAGE.
unsigned char* stbi_load_from_memory(const unsigned char* buffer, int len, int* x, int* y, int* channels,
                                     int desired);
void stbi_image_free(void* data);
}

namespace eng::web {

namespace {

// Clamps before rounding, so values outside 0 to 1 cannot wrap in the cast. 0.5 gives 127.5, which
// lround takes up to 128.
std::uint8_t Byte(float v) {
    if (!(v > 0.0f)) return 0;  // NaN too
    if (v >= 1.0f) return 255;
    return std::uint8_t(std::lround(v * 255.0f));
}

void Bytes(const Color& c, std::uint8_t (&out)[4]) {
    out[0] = Byte(c.r);
    out[1] = Byte(c.g);
    out[2] = Byte(c.b);
    out[3] = Byte(c.a);
}

// Positions arrive in pixels from the bottom left and leave in clip space: on a canvas 800 wide, x
// 200 becomes 200 / 800 * 2 - 1 = -0.5. y is not flipped, which keeps vertices and scissor
// rectangles in the same coordinates.
constexpr const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Returns 0 and fills *error on failure, so error must not be null. The failed shader is deleted
// here; a good one belongs to the caller.
GLuint Compile(GLenum kind, const char* source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    *error = std::string("the shader does not compile: ") + log;
    glDeleteShader(shader);
    return 0;
}

// The caches pass this as their drop function and may hold 0 for something that could not be made,
// hence the test.
void DeleteTexture(GLuint texture) {
    if (texture) glDeleteTextures(1, &texture);
}

// Acts on the texture bound at the moment. The default minifying filter expects mipmaps, which are
// not made here, and GLES2 samples sizes that are not powers of two only with clamped edges;
// without these settings such textures would read as black.
void SetSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

// When Build fails, the half-built object is destroyed here; its destructor skips the names still
// 0.
std::unique_ptr<WebGlRenderBackend> WebGlRenderBackend::Create(std::string* error) {
    std::unique_ptr<WebGlRenderBackend> backend(new WebGlRenderBackend);
    if (!backend->Build(error)) return nullptr;
    return backend;
}

bool WebGlRenderBackend::Build(std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader attached to a program lives on until the program goes, so both can be given up
    // whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        *error = "the shader program does not link";
        return false;
    }
    position_ = glGetAttribLocation(program_, "aPosition");
    uv_ = glGetAttribLocation(program_, "aUv");
    color_ = glGetAttribLocation(program_, "aColor");
    size_ = glGetUniformLocation(program_, "uSize");
    sampler_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &buffer_);
    // Sampling this texel gives 1 in every channel, so the shader's product is the vertex colour
    // alone. Batch puts it in wherever the texture is 0.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    SetSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    vertices_.reserve(6 * 1024);
    // Comes last because it draws with the program, the buffer and the white texture made above.
    WarmUp();
    return true;
}

// The browser's graphics process prepares its drawing (a software one
// compiles its pipelines) the first time a draw call comes, which takes
// long enough to see. One triangle into one pixel, handed over at once,
// has that done while start-up's first frames are being worked out rather
// than when the first picture is wanted.
void WebGlRenderBackend::WarmUp() {
    width_ = height_ = 1;
    // Alpha 0 makes the blend keep what is on the canvas, so the triangle costs a real draw call
    // but leaves no mark.
    const std::uint8_t c[4] = {255, 255, 255, 0};
    Batch(white_, std::nullopt);
    Push({0, 0}, {0, 0}, c);
    Push({0, 1}, {0, 1}, c);
    Push({1, 1}, {1, 1}, c);
    Flush();
    Submit();
    glFlush();
    // Leaves nothing of the triangle for the first real frame. The last frame's fields are not
    // touched, so lastWidth_ is still -1 and that frame is sure to be submitted.
    vertices_.clear();
    commands_.clear();
    batchFirst_ = 0;
    batchTexture_ = 0;
}

WebGlRenderBackend::~WebGlRenderBackend() {
    textures_.Clear(DeleteTexture);
    lines_.Clear([](LineEntry& line) { DeleteTexture(line.texture); });
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

void WebGlRenderBackend::Draw(int width, int height) {
    Draw(Renderer::Snapshot(), width, height);
}

void WebGlRenderBackend::Draw(const RenderSnapshot& s, int width, int height) {
    ++frame_;
    // At least 1, since the vertex shader divides by the size.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    vertices_.clear();
    commands_.clear();
    // Batch swaps 0 for the white texture before comparing, so 0 here matches no request and the
    // frame's first Batch opens a new one.
    batchTexture_ = 0;
    batchClip_.reset();
    batchFirst_ = 0;
    if (s.cameras.empty()) {
        // Nothing looks at the world: the canvas draws over black.
        Command c;
        c.clear = true;
        c.color[3] = 255;
        commands_.push_back(c);
    }
    for (const CameraView& view : s.cameras) {
        ClearView(view);
        DrawWorld(s, view);
    }
    for (const CanvasItem& item : s.canvas) {
        if (item.kind == CanvasItemKind::Quad)
            DrawQuad(item);
        else
            DrawText(item);
    }
    // The last batch is still open; without this its vertices would have no command and not be
    // drawn.
    Flush();
    if (SameAsLastFrame()) {
        ++kept_;
    } else {
        Submit();
        // Swapping keeps the storage of both vectors for reuse. What lands in vertices_ and
        // commands_ is an older frame, cleared when the next Draw starts.
        std::swap(vertices_, lastVertices_);
        std::swap(commands_, lastCommands_);
        lastWidth_ = width_;
        lastHeight_ = height_;
        lastTextureChanges_ = TextureChanges();
    }
    // Runs after the change count was stored, so dropping anything makes the next frame differ and
    // be drawn again. That matters because WebGL may give a deleted texture's name to a new
    // picture, and equal commands would then not mean equal pictures.
    if (frame_ % kKeepFrames == 0) Forget();
}

// The cheap tests come first. Vertices are compared as bytes, which works because four floats and
// four bytes leave no padding in a Vertex; a difference such as 0 against -0 only costs a redraw.
bool WebGlRenderBackend::SameAsLastFrame() const {
    if (redrawAlways_ || width_ != lastWidth_ || height_ != lastHeight_ || TextureChanges() != lastTextureChanges_)
        return false;
    if (commands_ != lastCommands_ || vertices_.size() != lastVertices_.size()) return false;
    return vertices_.empty() ||
           std::memcmp(vertices_.data(), lastVertices_.data(), vertices_.size() * sizeof(Vertex)) == 0;
}

// Sets the state it relies on each time, as making textures and text lines changes bindings
// between submits.
void WebGlRenderBackend::Submit() {
    triangles_ = 0;
    calls_ = 0;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    std::optional<Clip> scissor;  // what WebGL has now
    // The alpha channel has its own factors so that an opaque canvas stays opaque: alpha 0.5 over
    // 1 gives 0.5 * 1 + 1 * 0.5 = 1. With the colour's factors it would give 0.75.
    glEnable(GL_BLEND);
    // Straight alpha over the picture, as SDL's blend mode.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(size_, float(width_), float(height_));
    glUniform1i(sampler_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (!vertices_.empty())
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(GLuint(position_));
    glEnableVertexAttribArray(GLuint(uv_));
    glEnableVertexAttribArray(GLuint(color_));
    // The offsets follow Vertex's layout: position at byte 0, texture coordinates at 8, colour at
    // 16, 20 bytes in all. A change to Vertex must be made here too. GL_TRUE on the colour maps 0
    // to 255 onto 0 to 1.
    glVertexAttribPointer(GLuint(position_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)0);
    glVertexAttribPointer(GLuint(uv_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)(2 * sizeof(float)));
    glVertexAttribPointer(GLuint(color_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), (void*)(4 * sizeof(float)));
    // Batch leaves no draw command with texture 0, so the first one is sure to bind, whatever was
    // bound while textures were being made.
    GLuint bound = 0;
    for (const Command& c : commands_) {
        std::optional<Clip> clip;
        if (c.clipped) clip = c.clip;
        // Settled before the clear below, because glClear obeys the scissor too; that is how a
        // small view clears only its own rectangle.
        if (clip != scissor) {
            if (clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(clip->x, clip->y, clip->w, clip->h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            scissor = clip;
        }
        if (c.clear) {
            glClearColor(c.color[0] / 255.0f, c.color[1] / 255.0f, c.color[2] / 255.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            continue;
        }
        if (c.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, c.texture);
            bound = c.texture;
        }
        glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
        triangles_ += c.count / 3;
        ++calls_;
    }
    glDisable(GL_SCISSOR_TEST);
}

// Rounds outwards so partly covered pixels stay in: x 10.3 with width 5.2 ends at 15.5 and gives
// 10 to 16, a width of 6. Sizes stop at 0, as glScissor refuses negative ones.
WebGlRenderBackend::Clip WebGlRenderBackend::ClipOf(const Rect& r) const {
    int x0 = int(std::floor(r.x));
    int x1 = int(std::ceil(r.x + r.width));
    int y0 = int(std::floor(r.y));
    int y1 = int(std::ceil(r.y + r.height));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A clip this large hides nothing; callers leave it out, so its triangles can share a batch with
// unclipped ones.
bool WebGlRenderBackend::CoversOutput(const Clip& c) const {
    return c.x <= 0 && c.y <= 0 && c.x + c.w >= width_ && c.y + c.h >= height_;
}

void WebGlRenderBackend::ClearView(const CameraView& view) {
    if (view.clear != CameraClear::Color) return;
    // The open batch belongs to what was drawn earlier. Left open, it would be listed after this
    // clear and show on top of it.
    Flush();
    Command c;
    c.clear = true;
    Bytes(view.clearColor, c.color);
    c.color[3] = 255;
    Clip r = ClipOf(view.pixelRect);
    if (r.w > 0 && r.h > 0 && !CoversOutput(r)) {
        c.clipped = true;
        c.clip = r;
    }
    commands_.push_back(c);
}

void WebGlRenderBackend::DrawWorld(const RenderSnapshot& s, const CameraView& view) {
    if (view.worldCount == 0) return;
    ProjectView(s, view, triangles3d_);
    // A view smaller than the canvas draws inside its own rectangle.
    std::optional<Clip> clip;
    Clip r = ClipOf(view.pixelRect);
    if (r.w > 0 && r.h > 0 && !CoversOutput(r)) clip = r;
    // There is no depth test, so the order of triangles3d_ decides what covers what; grouping them
    // by texture would change the picture.
    for (const ScreenTriangle& t : triangles3d_) {
        GLuint texture = t.texture && *t.texture ? TextureFor(*t.texture) : 0;
        Batch(texture, clip);
        for (int k = 0; k < 3; ++k) {
            std::uint8_t c[4];
            Bytes(t.v[k].color, c);
            Push(t.v[k].position, t.v[k].uv, c);
        }
    }
}

// Must come before the Push calls it is meant for: vertices join whichever batch is open. Two
// quads in a row with the same texture and clip return early the second time and become one call
// of 12 vertices.
void WebGlRenderBackend::Batch(GLuint texture, const std::optional<Clip>& clip) {
    if (texture == 0) texture = white_;
    if (texture == batchTexture_ && clip == batchClip_) return;
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip;
}

void WebGlRenderBackend::Push(Vector2 p, Vector2 uv, const std::uint8_t (&c)[4]) {
    vertices_.push_back({p.x, p.y, uv.x, uv.y, c[0], c[1], c[2], c[3]});
}

void WebGlRenderBackend::PushQuad(const Vector2* p, const Vector2* t, const std::uint8_t (&c)[4]) {
    // Lower left, upper left, upper right; lower left, upper right, lower right.
    Push(p[0], t[0], c);
    Push(p[1], t[1], c);
    Push(p[2], t[2], c);
    Push(p[0], t[0], c);
    Push(p[2], t[2], c);
    Push(p[3], t[3], c);
}

// Closes the open batch: its vertices become one draw call of the frame.
void WebGlRenderBackend::Flush() {
    // With 12 vertices already closed and 6 pushed since, first is 12, the command gets first 12
    // and count 6, and the next batch starts at 18. An empty batch adds no command.
    const std::size_t first = batchFirst_;
    batchFirst_ = vertices_.size();
    if (first == vertices_.size()) return;
    // The vertices are taken back as well, so they are neither uploaded nor compared with the last
    // frame.
    if (batchClip_ && (batchClip_->w <= 0 || batchClip_->h <= 0)) {  // clipped away entirely
        vertices_.resize(first);
        batchFirst_ = first;
        return;
    }
    Command c;
    c.clipped = batchClip_.has_value();
    if (batchClip_) c.clip = *batchClip_;
    c.texture = batchTexture_;
    c.first = std::uint32_t(first);
    c.count = std::uint32_t(vertices_.size() - first);
    commands_.push_back(c);
}

void WebGlRenderBackend::DrawQuad(const CanvasItem& item) {
    std::uint8_t c[4];
    Bytes(item.color, c);
    // Leaves before TextureFor, so an invisible item does not cause its texture to be decoded.
    if (c[3] == 0) return;
    GLuint texture = item.texture ? TextureFor(item.texture) : 0;
    std::optional<Clip> clip;
    if (item.clipped) clip = ClipOf(item.clip);
    Batch(texture, clip);
    PushQuad(item.corners, item.uvs, c);
}

// Null means the text cannot be drawn: another font backend is in use, the text is empty, or the
// size rounds outside 1 to 1024. The pointer refers into the cache and holds until the line is
// dropped, which happens at the end of a Draw at the earliest.
const WebGlRenderBackend::LineEntry* WebGlRenderBackend::LineFor(const CanvasItem& item) {
    auto* fonts = dynamic_cast<WebFontBackend*>(&Fonts::Backend());
    int px = int(std::lround(item.fontSize));
    if (!fonts || item.text.empty() || px < 1 || px > 1024) return nullptr;
    const std::uint64_t handle = Fonts::Handle(item.font);
    TextLineKey(item, handle, px, lineKey_);
    return &lines_.Get(lineKey_, frame_, [&](LineEntry& e) {
        glGenTextures(1, &e.texture);
        glBindTexture(GL_TEXTURE_2D, e.texture);
        SetSampling();
        if (!fonts->RenderLine(handle, item.text, px, item.fontStyle, e.texture, &e.width, &e.height, &e.advance)) {
            // The entry stays in the cache with texture 0, so a line that fails is not tried again
            // each frame; DrawText skips it.
            glDeleteTextures(1, &e.texture);
            e.texture = 0;
        }
    });
}

void WebGlRenderBackend::DrawText(const CanvasItem& item) {
    std::uint8_t c[4];
    Bytes(item.color, c);
    if (c[3] == 0) return;
    const LineEntry* line = LineFor(item);
    if (!line || !line->texture) return;
    const float w = DrawnLineWidth(item, line->width, line->advance);
    // The height is the picture's own, at the rounded pixel size; only the width is adjusted.
    float h = float(line->height);
    float x = item.position.x;
    float top = item.position.y;
    std::optional<Clip> clip;
    if (item.clipped) clip = ClipOf(item.clip);
    Batch(line->texture, clip);
    // The line's rows go top to bottom: v 0 is its top.
    Vector2 p[4] = {{x, top - h}, {x, top}, {x + w, top}, {x + w, top - h}};
    Vector2 t[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    PushQuad(p, t, c);
}

GLuint WebGlRenderBackend::TextureFor(const TexturePtr& texture) {
    // 0 (drawn in its colour) when it could not be decoded
    return textures_.Get(texture, [this](const Texture& t) { return Upload(t); }, DeleteTexture);
}

// Pixels are used directly only if their count fits the size exactly, 24 bytes for 2 x 3;
// otherwise the encoded data is decoded. Returns 0 if neither works, and since the cache keeps
// that 0, the warning is not repeated while the engine's texture lives.
GLuint WebGlRenderBackend::Upload(const Texture& t) {
    const std::uint8_t* rows = nullptr;
    int width = 0, height = 0;
    unsigned char* decoded = nullptr;
    // Negative sizes count as 0, and the product is taken in size_t so it is not worked out in
    // int.
    const std::size_t expected = std::size_t(std::max(t.width, 0)) * std::size_t(std::max(t.height, 0)) * 4;
    if (expected > 0 && t.pixels.size() == expected) {
        rows = t.pixels.data();  // already bottom to top
        width = t.width;
        height = t.height;
    } else if (!t.data.empty()) {
        int channels = 0;
        // The final 4 asks for RGBA whatever the file holds, which the row size below depends on.
        decoded = stbi_load_from_memory(t.data.data(), int(t.data.size()), &width, &height, &channels, 4);
        if (decoded && width > 0 && height > 0) {
            // The file's rows go top to bottom; the engine's bottom to top.
            const std::size_t row = std::size_t(width) * 4;
            // upload_ is a member so its storage serves later uploads. With height 3, row 0 is
            // copied from decoded row 2.
            upload_.resize(row * std::size_t(height));
            for (int y = 0; y < height; ++y)
                std::memcpy(upload_.data() + std::size_t(y) * row, decoded + std::size_t(height - 1 - y) * row, row);
            rows = upload_.data();
        }
    }
    GLuint out = 0;
    if (rows) {
        glGenTextures(1, &out);
        glBindTexture(GL_TEXTURE_2D, out);
        SetSampling();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    }
    if (decoded) stbi_image_free(decoded);
    if (!out) Log::Warning("render: cannot decode the texture " + t.name + "; drawn in its colour");
    return out;
}

// Draw calls this every kKeepFrames frames, so a line goes 300 to 599 frames after its last use:
// one last used in frame 300 goes at 600, one used in 301 is only 299 old then and waits until
// 900.
void WebGlRenderBackend::Forget() {
    textures_.Forget(DeleteTexture);
    lines_.Forget(frame_, kKeepFrames, [](LineEntry& line) { DeleteTexture(line.texture); });
}

}  // namespace eng::web
