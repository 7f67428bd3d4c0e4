// The SDL render backend drawing hand-made snapshots offscreen with the
// software renderer: clears, quads (plain, textured, clipped, blended),
// text lines where the engine placed them, and its caches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/render/Screen.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSnapshot.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"

using eng::CanvasItem;
using eng::CanvasItemKind;
using eng::Color;
using eng::RenderSnapshot;
using eng::Vector2;

namespace {

// The window, the snapshot's screen and the first camera's rectangle all take this size, and At()
// indexes the pixel buffer with it, so they have to change together.
constexpr int kW = 200;
constexpr int kH = 300;

struct Rgba {
    int r, g, b, a;
};

// Each test starts from a snapshot with one view that clears the whole window to blue and with an
// empty canvas. It adds items, calls Render() and probes the result with At(). Blue has no red in
// it, which Inked() relies on.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::sdl::WindowSettings settings;
        settings.headless = true;
        settings.width = kW;
        settings.height = kH;
        std::string error;
        window = eng::sdl::SdlWindow::Open(settings, &error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // window or backend.
        ASSERT_NE(window, nullptr) << error;
        backend = std::make_unique<eng::sdl::SdlRenderBackend>(window->Renderer());
        snapshot.screenWidth = kW;
        snapshot.screenHeight = kH;
        eng::CameraView view;
        view.clearColor = Color(0, 0, 1, 1);
        view.pixelRect = eng::Rect(0, 0, kW, kH);
        snapshot.cameras.push_back(view);
    }
    // The backend draws through the window's renderer, so it has to go before the window. The font
    // backend is global: the one a text test installs would otherwise still serve the tests after
    // it.
    void TearDown() override {
        backend.reset();
        window.reset();
        eng::Fonts::SetBackend(nullptr);
    }
    // Fills pixels, which At() and Inked() read, so it comes before any probe. The assertion
    // returns from this helper only; after a failed read the calling test runs on.
    void Render() {
        backend->Draw(snapshot);
        std::string error;
        int w = 0, h = 0;
        ASSERT_TRUE(window->ReadPixels(&pixels, &w, &h, &error)) << error;
    }
    // The pixel at (x, y) counted from the bottom left, as the engine counts.
    Rgba At(int x, int y) const {
        // Row 0 of the buffer is the top of the picture, so y is flipped: At(5, 5) reads row 294,
        // pixel 294 * 200 + 5 = 58805, at byte 235220. Nothing checks the range; x must stay below
        // kW and y below kH.
        const std::uint8_t* p = &pixels[(std::size_t(kH - 1 - y) * kW + std::size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Corners run lower left, upper left, upper right, lower right, and each uv belongs to the
    // corner of the same index. A test that moves the corners and leaves the uvs alone therefore
    // turns the texture along with the quad.
    static CanvasItem Quad(eng::Rect r, Color c) {
        CanvasItem q;
        q.kind = CanvasItemKind::Quad;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x, r.y + r.height};
        q.corners[2] = {r.x + r.width, r.y + r.height};
        q.corners[3] = {r.x + r.width, r.y};
        q.uvs[0] = {0, 0};
        q.uvs[1] = {0, 1};
        q.uvs[2] = {1, 1};
        q.uvs[3] = {1, 0};
        q.color = c;
        return q;
    }
    // Pixels in a box (from the bottom left) that are not the background.
    int Inked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgba p = At(x, y);
                // Red alone tells ink from ground, as the clear has red 0 and white text raises it
                // towards 255. White at coverage a gives red 255 * a, so fainter glyph edges than
                // about 0.24 do not count.
                if (p.r > 60) ++n;
            }
        return n;
    }
    std::unique_ptr<eng::sdl::SdlWindow> window;
    std::unique_ptr<eng::sdl::SdlRenderBackend> backend;
    RenderSnapshot snapshot;
    std::vector<std::uint8_t> pixels;
};

// Two steps of tolerance allow for rounding in blending and scaling. Alpha is not compared.
void ExpectColor(Rgba p, int r, int g, int b, const char* where) {
    EXPECT_NEAR(p.r, r, 2) << where;
    EXPECT_NEAR(p.g, g, 2) << where;
    EXPECT_NEAR(p.b, b, 2) << where;
}

}  // namespace

// The quad covers x 10 to 60 and y 20 to 60, and the edge probes lie two or three pixels inside or
// outside it. Were y counted from the top, it would land between 240 and 280 and the inside probes
// would find blue.
TEST_F(SdlRenderBackendTest, TheViewClearsAndQuadsLandWhereTheEngineSaysFromTheBottomLeft) {
    snapshot.canvas.push_back(Quad({10, 20, 50, 40}, Color(1, 0, 0, 1)));
    Render();
    ExpectColor(At(5, 5), 0, 0, 255, "background");
    ExpectColor(At(30, 40), 255, 0, 0, "inside");
    ExpectColor(At(12, 22), 255, 0, 0, "near the lower left corner");
    ExpectColor(At(58, 58), 255, 0, 0, "near the upper right corner");
    ExpectColor(At(30, 62), 0, 0, 255, "above");
    ExpectColor(At(30, 17), 0, 0, 255, "below");
    ExpectColor(At(63, 40), 0, 0, 255, "right");
    EXPECT_EQ(backend->RectanglesDrawn(), 1u);  // upright: a plain fill
    EXPECT_EQ(backend->TrianglesDrawn(), 0u);
}

TEST_F(SdlRenderBackendTest, ARotatedQuadAndBlendingAndAlphaZero) {
    // A diamond: its corners on the middles of a 100-pixel box's sides.
    CanvasItem d = Quad({50, 50, 100, 100}, Color(0, 1, 0, 1));
    // The slanted edges rule out a plain rectangle fill. The probe at (55, 55) is inside the box
    // but outside the diamond: it lies 45 + 45 = 90 from the centre, and the diamond ends where
    // that sum is 50.
    d.corners[0] = {100, 50};
    d.corners[1] = {50, 100};
    d.corners[2] = {100, 150};
    d.corners[3] = {150, 100};
    snapshot.canvas.push_back(d);
    // Half of red 255 over half of blue 255 is 127.5 in both channels, hence 128 and 127 with the
    // tolerance taking either rounding. The three items do not overlap, so each probe sees one
    // item over the clear.
    snapshot.canvas.push_back(Quad({0, 200, 100, 50}, Color(1, 0, 0, 0.5f)));
    snapshot.canvas.push_back(Quad({100, 200, 100, 50}, Color(1, 1, 1, 0)));
    Render();
    ExpectColor(At(100, 100), 0, 255, 0, "diamond centre");
    ExpectColor(At(55, 55), 0, 0, 255, "box corner outside the diamond");
    ExpectColor(At(50, 225), 128, 0, 127, "half red over blue");
    ExpectColor(At(150, 225), 0, 0, 255, "an invisible quad draws nothing");
}

TEST_F(SdlRenderBackendTest, TexturesKeepTheirOrientationAndQuadsOfOneTextureGoInOneCall) {
    // 16 x 16 pixels in four quarters, rows bottom to top: bottom red,
    // green; top blue, white.
    auto tex = eng::Texture::Create("Checker", 16, 16);
    // Rows are appended from the bottom up, so v = 0 is the bottom row. At x = 12, y = 3 the pixel
    // is right but not top: red 0, green 255, blue 0.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            bool top = y >= 8, right = x >= 8;
            std::uint8_t r = (!top && !right) || (top && right) ? 255 : 0;
            std::uint8_t g = (!top && right) || (top && right) ? 255 : 0;
            std::uint8_t b = top ? 255 : 0;
            tex->pixels.insert(tex->pixels.end(), {r, g, b, 255});
        }
    CanvasItem a = Quad({0, 0, 100, 100}, Color(1, 1, 1, 1));
    a.texture = tex;
    // The same texture on a quad turned a quarter (its lower left corner at
    // the lower right), and a copy of that quad: triangles, in one call.
    CanvasItem b = Quad({100, 0, 100, 100}, Color(1, 1, 1, 1));
    // The outline is still an upright box, but uv (0, 0) now sits at the lower right and (0, 1) at
    // the lower left. The backend has to look at the corner order, not just the outline, to see
    // that a straight copy would show the texture wrongly turned.
    b.corners[0] = {200, 0};
    b.corners[1] = {100, 0};
    b.corners[2] = {100, 100};
    b.corners[3] = {200, 100};
    b.texture = tex;
    CanvasItem c = b;
    // The copy moves up to y 150 to 250, clear of the first two quads, so its probe cannot hit
    // them.
    for (auto& p : c.corners) p.y += 150;
    snapshot.canvas.push_back(a);
    snapshot.canvas.push_back(b);
    snapshot.canvas.push_back(c);
    Render();
    // The probes keep 30 pixels from the seams between the colours at 50, while a texel is 6.25
    // pixels wide, so filtering between neighbouring texels does not reach them.
    ExpectColor(At(20, 20), 255, 0, 0, "lower left texel");
    ExpectColor(At(80, 20), 0, 255, 0, "lower right texel");
    ExpectColor(At(20, 80), 0, 0, 255, "upper left texel");
    ExpectColor(At(80, 80), 255, 255, 255, "upper right texel");
    ExpectColor(At(180, 20), 255, 0, 0, "turned quad: lower left texel at the lower right");
    ExpectColor(At(120, 20), 0, 0, 255, "turned quad: upper left texel at the lower left");
    ExpectColor(At(180, 80), 0, 255, 0, "turned quad: lower right texel at the upper right");
    ExpectColor(At(180, 170), 255, 0, 0, "its copy");
    // The upright quad is one rectangle and the two turned ones are two triangles each, four in
    // all. They share a texture and follow each other in the canvas, which lets one geometry call
    // take both.
    EXPECT_EQ(backend->RectanglesDrawn(), 1u);
    EXPECT_EQ(backend->TrianglesDrawn(), 4u);
    EXPECT_EQ(backend->GeometryCalls(), 1u);
    EXPECT_EQ(backend->TexturesKept(), 1u);

    // Decoded once: drawing again keeps the one texture.
    Render();
    EXPECT_EQ(backend->TexturesKept(), 1u);
    // A texture that cannot be decoded is logged once and drawn in its colour.
    eng::LogCapture log;
    auto bad = eng::Texture::Create("Broken", 4, 4);
    // Three bytes make no picture, and pixels stays empty, so there is nothing else to draw from.
    // The quad's yellow then has to show unaltered.
    bad->data = {1, 2, 3};
    snapshot.canvas.clear();
    CanvasItem broken = Quad({0, 0, 50, 50}, Color(1, 1, 0, 1));
    broken.texture = bad;
    snapshot.canvas.push_back(broken);
    Render();
    // The second frame meets the same broken texture again; the single warning expected below
    // shows that the failure is remembered and not tried and logged every frame.
    Render();
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains("Broken"));
    ExpectColor(At(25, 25), 255, 255, 0, "undecodable texture: its colour");
}

TEST_F(SdlRenderBackendTest, ClippedItemsStayInsideTheirRectangle) {
    CanvasItem q = Quad({0, 0, 200, 300}, Color(1, 0, 0, 1));
    q.clipped = true;
    // The clip leaves x 50 to 110 and y 100 to 140 of a quad that fills the window. The four
    // outside probes are about five pixels off each side.
    q.clip = eng::Rect(50, 100, 60, 40);
    snapshot.canvas.push_back(q);
    // A clip of no size must hide the item, not count as having no clip. If it did, this green
    // quad would cover the window, the red one included.
    CanvasItem gone = Quad({0, 0, 200, 300}, Color(0, 1, 0, 1));
    gone.clipped = true;
    gone.clip = eng::Rect(10, 10, 0, 0);
    snapshot.canvas.push_back(gone);
    snapshot.canvas.push_back(Quad({0, 0, 20, 20}, Color(1, 1, 1, 1)));  // unclipped after clipped
    Render();
    ExpectColor(At(80, 120), 255, 0, 0, "inside the clip");
    ExpectColor(At(45, 120), 0, 0, 255, "left of the clip");
    ExpectColor(At(80, 145), 0, 0, 255, "above the clip");
    ExpectColor(At(80, 95), 0, 0, 255, "below the clip");
    ExpectColor(At(115, 120), 0, 0, 255, "right of the clip");
    ExpectColor(At(150, 250), 0, 0, 255, "an empty clip shows nothing");
    ExpectColor(At(10, 10), 255, 255, 255, "the next item is not clipped");
}

TEST_F(SdlRenderBackendTest, TextIsDrawnInItsLineBoxAtTheMeasuredWidth) {
    auto fonts = eng::sdl::SdlFontBackend::Create(eng::sdl::SdlFontBackend::DefaultFontFiles());
    ASSERT_TRUE(fonts && fonts->HasDefaultFont());
    // Taken before the move empties fonts. The test goes on measuring through this pointer, so the
    // font backend must stay installed until the last Measure().
    eng::sdl::SdlFontBackend* f = fonts.get();
    eng::Fonts::SetBackend(std::move(fonts));
    // The six escaped bytes are two characters in UTF-8, three bytes each, so the line mixes ASCII
    // with Chinese.
    const std::string text = "Start \xE5\xBC\x80\xE5\xA7\x8B";
    CanvasItem t;
    t.kind = CanvasItemKind::Text;
    t.text = text;
    t.fontSize = 32;
    t.position = {20, 200};  // the line's top left
    // The box comes from the same font backend that the engine measures with, so the checks below
    // compare drawn ink with measured size. The line hangs down from y = 200 to 200 minus its
    // height.
    t.size = {f->Measure(0, text, 32, 0), f->LineHeight(0, 32, 0)};
    t.color = Color(1, 1, 1, 1);
    snapshot.canvas.push_back(t);
    Render();
    int right = int(20 + t.size.x);
    int bottom = int(200 - t.size.y);
    EXPECT_GT(Inked(20, bottom, right, 200), 200);
    // These four strips surround the line box. Each leaves a pixel or two free, because int() cuts
    // off the fractions of the box's edges.
    EXPECT_EQ(Inked(0, 0, kW, bottom - 1), 0) << "ink below the line box";
    EXPECT_EQ(Inked(0, 201, kW, kH), 0) << "ink above the line box";
    EXPECT_EQ(Inked(right + 2, 0, kW, kH), 0) << "ink right of the measured width";
    EXPECT_EQ(Inked(0, 0, 19, kH), 0) << "ink left of the line";
    EXPECT_EQ(backend->TextLinesKept(), 1u);
    // The Chinese half is glyphs, not one repeated missing-glyph box: the
    // two characters' halves of the line differ.
    int cjkStart = int(20 + f->Measure(0, "Start ", 32, 0));
    int oneChar = int(f->Measure(0, "\xE5\xBC\x80", 32, 0));
    int diff = 0;
    for (int y = bottom; y < 200; ++y)
        for (int x = 0; x < oneChar; ++x)
            diff += std::abs(At(cjkStart + x, y).r - At(cjkStart + oneChar + x, y).r);
    // A repeated missing-glyph box would differ by next to nothing. The limit equals twenty pixels
    // that go from no red to full red.
    EXPECT_GT(diff, 255 * 20);

    // Clipped text; a line no longer drawn is dropped at the next clean-up
    // kKeepFrames after its last use.
    snapshot.canvas[0].clipped = true;
    snapshot.canvas[0].clip = eng::Rect(0, 0, 0, 0);
    Render();
    EXPECT_EQ(Inked(0, 0, kW, kH), 0);
    snapshot.canvas.clear();
    // One round of kKeepFrames may end with the line still too recently used, so two rounds are
    // drawn. Draw() is called directly since no pixels are needed.
    for (std::uint64_t i = 0; i < 2 * eng::sdl::SdlRenderBackend::kKeepFrames; ++i) backend->Draw(snapshot);
    EXPECT_EQ(backend->TextLinesKept(), 0u);
}

// With no view the snapshot holds no clear colour, and the canvas must appear all the same.
TEST_F(SdlRenderBackendTest, NoCameraDrawsTheCanvasOverBlack) {
    snapshot.cameras.clear();
    snapshot.canvas.push_back(Quad({0, 0, 10, 10}, Color(1, 1, 1, 1)));
    Render();
    ExpectColor(At(100, 100), 0, 0, 0, "black");
    ExpectColor(At(5, 5), 255, 255, 255, "canvas");
}

TEST_F(SdlRenderBackendTest, WorldItemsAreDrawnThroughTheCameraBackToFront) {
    eng::Engine::Reset();
    // The size is set after the reset, since a reset starts the screen over as well.
    eng::Screen::SetSize(kW, kH);
    eng::Node* cam = eng::Node::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<eng::Camera>();
    camera->main = true;
    // A red box in front of a larger green one, both unlit.
    auto box = [](const char* name, eng::Vector3 at, float size, eng::Color c) {
        eng::Node* n = eng::Node::Create(name);
        n->SetLocalPosition(at);
        auto* m = n->AddComponent<eng::MeshRenderer>();
        m->shape = eng::MeshShape::Box;
        m->size = {size, size, size};
        m->color = c;
        m->lit = false;
    };
    // The red box spans z -1 to 1 and the green one z 1 to 9, with the camera at -10. The front
    // box is created first, so drawing in order of creation would paint green over red; only
    // sorting by depth passes.
    box("Front", {0, 0, 0}, 2, Color(1, 0, 0, 1));
    box("Back", {0, 0, 5}, 8, Color(0, 1, 0, 1));
    eng::Engine::Tick(1 / 60.0f);
    // Without an argument Draw() shows the engine's own world, so the fixture's snapshot plays no
    // part here. The pixels are read directly because Render() would draw that snapshot.
    backend->Draw();
    std::string error;
    int w = 0, h = 0;
    ASSERT_TRUE(window->ReadPixels(&pixels, &w, &h, &error)) << error;
    ExpectColor(At(kW / 2, kH / 2), 255, 0, 0, "the front box over the back one");
    // The red near face is 1 to the side at distance 9 and the green one 4 at distance 11, so
    // green reaches over three times as far on screen and shows beside red.
    ExpectColor(At(kW / 2 + 50, kH / 2), 0, 255, 0, "the back box around it");
    Rgba corner = At(2, 2);
    EXPECT_FALSE(corner.g > 200 && corner.r < 50) << "the back box does not fill the screen";
    EXPECT_GE(backend->TrianglesDrawn(), 4u) << "the faces towards the camera";
    // The nodes live in global engine state and would otherwise remain for the next test.
    eng::Engine::Reset();
}

TEST_F(SdlRenderBackendTest, AViewSmallerThanTheScreenClearsOnlyItsRectangle) {
    eng::CameraView left;
    left.clearColor = Color(1, 0, 0, 1);
    left.pixelRect = eng::Rect(0, 0, kW / 2, kH);
    eng::CameraView keep;  // draws over what is there
    keep.clear = eng::CameraClear::DepthOnly;
    // Views are handled in list order: blue over everything, red over the left half, then one that
    // leaves colours alone. A clear that ignored pixelRect would turn the right probe red.
    snapshot.cameras.push_back(left);
    snapshot.cameras.push_back(keep);
    Render();
    ExpectColor(At(10, 10), 255, 0, 0, "the left view");
    ExpectColor(At(kW - 10, kH - 10), 0, 0, 255, "the full view's clear on the right");
}
