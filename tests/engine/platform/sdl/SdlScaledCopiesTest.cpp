// Pictures the software renderer keeps: stretched pictures and veils
// scaled once and copied after, drawn as before, no SDL allocation in a
// steady frame, the copies going with their pictures; a still world drawn
// once and copied until it moves.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Texture.h"
#include "tests/engine/platform/sdl/OffscreenDrawing.h"

namespace {

constexpr int kSide = 300;  // large enough for a full-window veil

std::atomic<long> gSdlAllocations{0};
SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;

// Counts SDL's own allocations from the first fixture on (the originals do
// the work, so memory SDL allocated before is freed as ever).
void CountSdlAllocations() {
    static const bool installed = [] {
        SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
        SDL_SetMemoryFunctions(
            [](size_t n) { return ++gSdlAllocations, gMalloc(n); },
            [](size_t n, size_t size) { return ++gSdlAllocations, gCalloc(n, size); },
            [](void* p, size_t n) { return ++gSdlAllocations, gRealloc(p, n); }, [](void* p) { gFree(p); });
        return true;
    }();
    (void)installed;
}

class ScaledCopiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CountSdlAllocations();
        ASSERT_TRUE(offscreen::Open(kSide, kSide, &d));
    }
    void TearDown() override {
        d.backend.reset();
        d.window.reset();
    }
    // SDL's allocations while drawing the snapshot once.
    long Draw() {
        long before = gSdlAllocations.load();
        backend->Draw(snapshot);
        SDL_RenderFlush(d.window->Renderer());
        return gSdlAllocations.load() - before;
    }
    // Draws the frames after which a copy is made.
    void Warm() {
        for (int i = 0; i < eng::sdl::SdlScaledCopies::kFramesBeforeCopy; ++i) Draw();
    }
    std::vector<std::uint8_t> Pixels() {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(d.window->ReadPixels(&rgba, &w, &h, &error)) << error;
        return rgba;
    }
    int Channel(const std::vector<std::uint8_t>& rgba, int x, int y, int c) const {
        return rgba[(std::size_t(kSide - 1 - y) * kSide + std::size_t(x)) * 4 + std::size_t(c)];
    }
    static eng::CanvasItem Quad(eng::Rect r, eng::Color c) { return offscreen::Quad(r, c); }
    // A 4 x 4 picture: the lower half red, the upper half green; alpha a.
    static eng::TexturePtr Halves(std::uint8_t a) {
        auto tex = eng::Texture::Create("Halves", 4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                tex->pixels.insert(tex->pixels.end(), {std::uint8_t(y < 2 ? 255 : 0), std::uint8_t(y < 2 ? 0 : 255), 0, a});
        return tex;
    }
    offscreen::Drawing d;
    std::unique_ptr<eng::sdl::SdlRenderBackend>& backend = d.backend;
    eng::RenderSnapshot& snapshot = d.snapshot;
};

}  // namespace

TEST_F(ScaledCopiesTest, AStretchedPictureIsScaledOnceAndDrawnAsItWas) {
    struct Case {
        const char* what;
        std::uint8_t alpha;     // of the picture's pixels
        float tint;             // the item's alpha
        int red, blue;          // expected in the red half, over the blue clear
    };
    const Case cases[] = {
        {"opaque", 255, 1.0f, 255, 0},
        {"opaque, drawn translucent", 255, 0.5f, 128, 127},
        {"translucent pixels", 128, 1.0f, 128, 127},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto tex = Halves(c.alpha);
        snapshot.canvas.clear();
        eng::CanvasItem item = Quad({0, 0, kSide, kSide}, eng::Color(1, 1, 1, c.tint));
        item.texture = tex;
        snapshot.canvas.push_back(item);
        Draw();  // stretched: the first frames show something new each
        auto stretched = Pixels();
        Warm();
        auto rgba = Pixels();
        // The copy draws what stretching drew, to blending's rounding.
        ASSERT_EQ(rgba.size(), stretched.size());
        int most = 0;
        for (std::size_t i = 0; i < rgba.size(); ++i) most = std::max(most, std::abs(rgba[i] - stretched[i]));
        EXPECT_LE(most, 2);
        EXPECT_NEAR(Channel(rgba, 150, 40, 0), c.red, 3);
        EXPECT_NEAR(Channel(rgba, 150, 40, 2), c.blue, 3);
        EXPECT_NEAR(Channel(rgba, 150, 260, 1), c.red, 3);  // the green half, as strong
        // Scaled once: the next frames copy it and SDL allocates nothing.
        for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Draw(), 0) << "frame " << frame;
        EXPECT_GE(backend->ScaledCopiesKept(), 1u);
    }
}

TEST_F(ScaledCopiesTest, AVeilBlendsLikeAFillAndAllocatesNothing) {
    snapshot.canvas.push_back(Quad({0, 0, kSide, kSide}, eng::Color(1, 0, 0, 0.25f)));
    Warm();
    auto rgba = Pixels();
    EXPECT_NEAR(Channel(rgba, 10, 10, 0), 64, 2);
    EXPECT_NEAR(Channel(rgba, 10, 10, 2), 191, 2);
    EXPECT_EQ(Draw(), 0);
    // A small translucent rectangle stays a fill and keeps no copy.
    snapshot.canvas.clear();
    snapshot.canvas.push_back(Quad({0, 0, 20, 20}, eng::Color(1, 0, 0, 0.25f)));
    std::size_t kept = backend->ScaledCopiesKept();
    Draw();
    EXPECT_EQ(backend->ScaledCopiesKept(), kept);
    EXPECT_NEAR(Channel(Pixels(), 10, 10, 0), 64, 2);
}

TEST_F(ScaledCopiesTest, CopiesGoWithTheirPictureOrWhenUnused) {
    auto tex = Halves(255);
    eng::CanvasItem item = Quad({0, 0, 100, 100}, eng::Color(1, 1, 1, 1));
    item.texture = tex;
    snapshot.canvas.push_back(item);
    Warm();
    ASSERT_EQ(backend->ScaledCopiesKept(), 1u);
    // The picture freed: its decoded texture and its copies go.
    snapshot.canvas.clear();
    item.texture.reset();
    tex.reset();
    for (std::uint64_t i = 0; i < eng::sdl::SdlRenderBackend::kKeepFrames; ++i) Draw();
    EXPECT_EQ(backend->ScaledCopiesKept(), 0u);
    EXPECT_EQ(backend->TexturesKept(), 0u);
    // A veil no longer drawn goes once it has been unused for as many
    // frames (looked at every kKeepFrames frames).
    snapshot.canvas.push_back(Quad({0, 0, kSide, kSide}, eng::Color(0, 0, 0, 0.5f)));
    Warm();
    ASSERT_EQ(backend->ScaledCopiesKept(), 1u);
    snapshot.canvas.clear();
    for (std::uint64_t i = 0; i < 2 * eng::sdl::SdlRenderBackend::kKeepFrames; ++i) Draw();
    EXPECT_EQ(backend->ScaledCopiesKept(), 0u);
}

TEST_F(ScaledCopiesTest, AStillWorldIsDrawnOnceAndCopiedUntilItMoves) {
    eng::Engine::Reset();
    eng::Screen::SetSize(kSide, kSide);  // the reset starts the screen over too: the window's size again
    eng::Node* cam = eng::Node::Create("Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->main = true;
    eng::Node* box = eng::Node::Create("Box");
    auto* mesh = box->AddComponent<eng::MeshRenderer>();
    mesh->shape = eng::MeshShape::Box;
    mesh->size = {2, 2, 2};
    mesh->color = eng::Color(1, 0, 0, 1);
    mesh->lit = false;
    auto frame = [&] {
        eng::Engine::Tick(1 / 60.0f);
        backend->Draw();
        return Pixels();
    };
    const auto first = frame();
    EXPECT_FALSE(backend->WorldKept());  // new: drawn as it is
    EXPECT_NEAR(Channel(first, kSide / 2, kSide / 2, 0), 255, 2);
    // The same for a few frames: drawn into the kept picture, then copied.
    for (int i = 1; i < eng::sdl::SdlScaledCopies::kFramesBeforeCopy; ++i) frame();
    const auto kept = frame();
    EXPECT_TRUE(backend->WorldKept());
    EXPECT_EQ(kept, first);
    EXPECT_EQ(backend->TrianglesDrawn(), 0u);
    // It moves: drawn anew, where it now is.
    box->SetLocalPosition({3, 0, 0});
    const auto moved = frame();
    EXPECT_FALSE(backend->WorldKept());
    EXPECT_LT(Channel(moved, kSide / 2, kSide / 2, 0), 100);  // the background now
    eng::Engine::Reset();
}
