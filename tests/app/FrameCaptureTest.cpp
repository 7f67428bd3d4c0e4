// Pictures of the current frame for scripted sessions: without a window
// they come from an offscreen one of the screen's size; with the player's
// host open, from its window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/player/FrameCapture.h"
#include "app/player/Host.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class FrameCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Renderer::Reset();
        path = (std::filesystem::temp_directory_path() /
                ("vandrel-capture-" + std::to_string(::getpid()) + ".png"))
                   .string();
        // A red square of 20 units in the lower left quarter of the screen.
        eng::Node* canvas = eng::Node::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::Node* square = eng::Node::Create("Square", canvas);
        square->AddComponent<eng::RectTransform>()->sizeDelta = {20, 20};
        square->AddComponent<eng::Image>()->color = eng::Color(1, 0, 0, 1);
        squareNode = square;
    }
    void TearDown() override {
        std::filesystem::remove(path);
        eng::Engine::Reset();
    }
    // The picture as RGBA rows; checks its size.
    std::vector<std::uint8_t> Picture(int w, int h) {
        std::vector<std::uint8_t> rgba;
        int pw = 0, ph = 0;
        std::string error;
        EXPECT_TRUE(eng::sdl::ReadRgbaImage(path, &rgba, &pw, &ph, &error)) << error;
        EXPECT_EQ(pw, w);
        EXPECT_EQ(ph, h);
        return rgba;
    }
    static int Red(const std::vector<std::uint8_t>& rgba, int w, int h, int x, int yFromBottom) {
        return rgba[(std::size_t(h - 1 - yFromBottom) * std::size_t(w) + std::size_t(x)) * 4];
    }
    std::string path;
    eng::Node* squareNode = nullptr;
};

}  // namespace

TEST_F(FrameCaptureTest, WithoutAWindowAnOffscreenOneOfTheScreensSizeTakesThePicture) {
    ASSERT_EQ(Host::Current(), nullptr);
    eng::Screen::SetSize(120, 200);
    squareNode->SetLocalPosition({-30, -50, 0});  // canvas units = pixels, origin at the centre
    eng::Engine::Tick(1 / 60.0f);
    std::string error;
    ASSERT_TRUE(WriteFramePng(path, &error)) << error;
    auto rgba = Picture(120, 200);
    EXPECT_GT(Red(rgba, 120, 200, 30, 50), 200);  // the square's centre
    EXPECT_LT(Red(rgba, 120, 200, 90, 150), 50);  // elsewhere
    // A new screen size makes a new picture size.
    eng::Screen::SetSize(60, 100);
    eng::Engine::Tick(1 / 60.0f);
    ASSERT_TRUE(WriteFramePng(path, &error)) << error;
    Picture(60, 100);
    EXPECT_FALSE(WriteFramePng("/nonexistent/dir/frame.png", &error));
    EXPECT_NE(error.find("/nonexistent/dir/frame.png"), std::string::npos);
}

TEST_F(FrameCaptureTest, WithTheHostOpenItsWindowTakesThePicture) {
    Host host;
    HostOptions options;
    options.window.headless = true;
    options.window.width = 90;
    options.window.height = 160;
    options.audio = false;
    std::string error;
    ASSERT_TRUE(host.Open(options, &error)) << error;
    ASSERT_TRUE(host.Step(1 / 60.0f));
    ASSERT_TRUE(WriteFramePng(path, &error)) << error;
    auto rgba = Picture(90, 160);
    EXPECT_GT(Red(rgba, 90, 160, 45, 80), 200);  // the square at the centre
}
