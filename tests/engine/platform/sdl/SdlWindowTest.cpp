// The player's window: its size on a display, headless on the offscreen
// driver, and pictures read back and written as PNG.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"

using eng::sdl::FitWindow;
using eng::sdl::SdlWindow;
using eng::sdl::WindowSettings;

// The expected sizes leave 48 pixels of the usable height free but none of the width. For 1920 x
// 1080 the height is 1080 - 48 = 1032 and the width 1032 * 720 / 1280 = 580.5, cut to 580. For a
// width of 600 the height is 600 * 1280 / 720 = 1066.7, cut to 1066.
TEST(FitWindowTest, TheDesignFitsTheDisplayKeepingItsShapeNeverLarger) {
    struct Case {
        int usableW, usableH;
        int w, h;
    } cases[] = {
        {2560, 1440 + 48, 720, 1280},  // room enough: the design itself
        {3840, 2160, 720, 1280},       // never larger than the design
        {1920, 1080, 580, 1032},       // a 1080p display: scaled by its height
        {1366, 720, 378, 672},
        {600, 2000, 600, 1066},  // a narrow display: scaled by its width
        {0, 0, 720, 1280},       // no usable size known
    };
    for (const auto& c : cases) {
        auto s = FitWindow(720, 1280, c.usableW, c.usableH);
        EXPECT_EQ(s.width, c.w) << c.usableW << "x" << c.usableH;
        EXPECT_EQ(s.height, c.h) << c.usableW << "x" << c.usableH;
        // With no usable size the design size is returned, which is larger than 0, so the limits
        // apply only to known sizes.
        if (c.usableW > 0) {
            EXPECT_LE(s.width, c.usableW);
            EXPECT_LE(s.height, c.usableH);
        }
    }
}

TEST(SdlWindowTest, HeadlessWindowIsTheDesignSizeAndSetsTheScreen) {
    // Screen is global and may already hold the design size; starting from 1 x 1 shows that Open()
    // sets it.
    eng::Screen::SetSize(1, 1);
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    auto window = SdlWindow::Open(settings, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_TRUE(window->Headless());
    EXPECT_EQ(window->RendererName(), "software");
    EXPECT_EQ(eng::Screen::width, 720);
    EXPECT_EQ(eng::Screen::height, 1280);
    EXPECT_FALSE(window->UpdateScreenSize());  // unchanged

    // A resize reaches the screen.
    SDL_SetWindowSize(window->Window(), 540, 1170);
    // The return value tells whether the size changed since it was last taken over. The test
    // handles no window events in between.
    EXPECT_TRUE(window->UpdateScreenSize());
    EXPECT_EQ(eng::Screen::width, 540);
    EXPECT_EQ(eng::Screen::height, 1170);
}

TEST(SdlWindowTest, APictureIsReadTopRowFirstAndRoundTripsThroughPng) {
    WindowSettings settings;
    settings.headless = true;
    settings.width = 64;
    settings.height = 128;
    std::string error;
    auto window = SdlWindow::Open(settings, &error);
    ASSERT_NE(window, nullptr) << error;
    SDL_Renderer* r = window->Renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
    // SDL counts y from the top, so the red band is the first ten rows. A picture read upside down
    // would begin with blue.
    SDL_Rect top{0, 0, 64, 10};
    SDL_RenderFillRect(r, &top);

    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(window->ReadPixels(&rgba, &w, &h, &error)) << error;
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 128);
    EXPECT_EQ(rgba[0], 255);  // top row red
    EXPECT_EQ(rgba[2], 0);
    // The first byte of the last row: 127 rows of 64 pixels at 4 bytes, 32512.
    std::size_t bottom = std::size_t(127) * 64 * 4;
    EXPECT_EQ(rgba[bottom + 0], 0);  // bottom row blue
    EXPECT_EQ(rgba[bottom + 2], 255);
    EXPECT_EQ(rgba[bottom + 3], 255);

    // The process id keeps test runs going on at the same time from writing to one file.
    auto path =
        (std::filesystem::temp_directory_path() / ("vandrel-window-" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(window->WritePng(path, &error)) << error;
    std::vector<std::uint8_t> back;
    int bw = 0;
    int bh = 0;
    ASSERT_TRUE(eng::sdl::ReadRgbaImage(path, &back, &bw, &bh, &error)) << error;
    EXPECT_EQ(bw, 64);
    EXPECT_EQ(bh, 128);
    // PNG is lossless, so every byte has to match, alpha included.
    EXPECT_EQ(back, rgba);
    std::filesystem::remove(path);

    EXPECT_FALSE(window->WritePng("/nonexistent/dir/x.png", &error));
    // The message must name the path that could not be written.
    EXPECT_NE(error.find("/nonexistent/dir/x.png"), std::string::npos);
    EXPECT_FALSE(eng::sdl::ReadRgbaImage("/nonexistent/x.png", &back, &bw, &bh, &error));
}
