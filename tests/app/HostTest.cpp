// The player's host on SDL's offscreen driver: the screen size reaches the
// engine before anything loads and on a resize, one call is one engine
// frame, the clock is clamped, window events become input, closing ends the
// loop, and start-up frames run unpaced until the game settles.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/player/Host.h"
#include "engine/core/Engine.h"
#include "engine/io/Fetch.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace {

// Drives a Host through a headless SDL window: the tests push events into SDL's queue or step the
// host, then read the outcome from the engine's static state. Each fixture test opens the one
// shared host through Open, where a width and height of 0 leave the size to the host. SetUp resets
// the engine and sets a 1 x 1 screen, so the sizes read later cannot be leftovers. TearDown closes
// the host before it resets the engine, and a test may close and reopen the host itself.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        eng::Screen::SetSize(1, 1);
    }
    void TearDown() override {
        host.Close();
        eng::Engine::Reset();
    }
    bool Open(int w = 0, int h = 0) {
        HostOptions options;
        options.window.headless = true;
        options.window.width = w;
        options.window.height = h;
        options.audio = false;  // the audio backend has tests of its own
        std::string error;
        bool ok = host.Open(options, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    Host host;
};

}  // namespace

// Each case expects (now - last) / frequency, such as 16 / 1000 = 0.016 s, held between 0 and
// kMaxFrameTime. The counters are unsigned, so a plain 900 - 1000 would wrap to a huge value and
// come out as the longest frame instead of 0. A zero frequency must not reach the division.
TEST(HostFrameTimeTest, TheRealClockIsClampedAndNeverRunsBack) {
    struct Case {
        std::uint64_t last, now, frequency;
        float dt;
    } cases[] = {
        {1000, 1016, 1000, 0.016f},  // an ordinary frame
        {0, 50, 1000, 0.05f},
        {1000, 1000 + 5000, 1000, Host::kMaxFrameTime},  // a window dragged for 5 s
        {1000, 900, 1000, 0.0f},                         // a counter that went back
        {1000, 2000, 0, 0.0f},                           // no frequency
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Host::FrameTime(c.last, c.now, c.frequency), c.dt) << c.now;
}

TEST_F(HostTest, TheScreenSizeIsTheDrawableSizeBeforeAnythingLoadsAndFollowsAResize) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(eng::Screen::width, 720);  // headless: the design size
    EXPECT_EQ(eng::Screen::height, 1280);
    host.Close();
    ASSERT_TRUE(Open(1080, 2340));
    EXPECT_EQ(eng::Screen::width, 1080);
    EXPECT_EQ(eng::Screen::height, 2340);

    SDL_SetWindowSize(host.Window()->Window(), 600, 900);
    // Pumping events is enough to carry the new size to the engine; no frame has to run.
    ASSERT_TRUE(host.PumpEvents());
    EXPECT_EQ(eng::Screen::width, 600);
    EXPECT_EQ(eng::Screen::height, 900);
}

TEST_F(HostTest, OneStepIsOneEngineFrameOfTheChosenTime) {
    ASSERT_TRUE(Open());
    std::int64_t frames = eng::Time::frameCount;
    ASSERT_TRUE(host.Step(0.25f));
    ASSERT_TRUE(host.Step(0.5f));
    EXPECT_EQ(eng::Time::frameCount, frames + 2);
    // 0.25 and 0.5 are exact in binary, so their sum can be compared without rounding: Step passes
    // on the given time, not the real clock's.
    EXPECT_DOUBLE_EQ(eng::Time::time, 0.75);
    EXPECT_EQ(host.FramesPresented(), 2);
    EXPECT_TRUE(host.LastFrameDrawn());
}

TEST_F(HostTest, WindowEventsBecomeTheEnginesInputInTheNextFrame) {
    ASSERT_TRUE(Open());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = host.Window()->WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 280;
    SDL_PushEvent(&e);
    ASSERT_TRUE(host.Step(1 / 60.0f));
    EXPECT_TRUE(eng::Input::PointerDown());
    EXPECT_FLOAT_EQ(eng::Input::PointerPosition().x, 100.0f);
    // SDL counts y down from the top edge, the engine up from the bottom.
    EXPECT_FLOAT_EQ(eng::Input::PointerPosition().y, 1000.0f);  // 1280 - 280
    // Only the type changes, so the release keeps the window, button and position of the press.
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    ASSERT_TRUE(host.Step(1 / 60.0f));
    EXPECT_TRUE(eng::Input::PointerUp());
}

TEST_F(HostTest, ClosingTheWindowOrQuittingEndsTheLoop) {
    ASSERT_TRUE(Open());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host.Frame());
    host.Close();
    EXPECT_FALSE(host.Frame());  // nothing open
    EXPECT_FALSE(host.Step(0.1f));
    ASSERT_TRUE(Open());
    EXPECT_TRUE(host.Frame());
    // A quit asked for by the engine ends the loop just as SDL's quit event does, here on a host
    // that was reopened and had just run a frame.
    eng::Engine::Quit();
    EXPECT_FALSE(host.Frame());
}

TEST_F(HostTest, StartUpRunsUnpacedUntilNoFileHasBeenFetchedForAFewFrames) {
    ASSERT_TRUE(Open());
    auto file = std::filesystem::temp_directory_path() / ("vandrel-host-" + std::to_string(::getpid()));
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("x", f);
        std::fclose(f);
    }
    EXPECT_FALSE(host.Settled());
    // With a latency of three frames the fetch spans the loop below, and the host must stay
    // unsettled after each of those steps. Only then do kSettleFrames further steps bring it to
    // settled.
    eng::Fetch::SetLatencyFrames(3);
    eng::Fetch::Start("file://" + file.string(), [](const eng::FetchResult&) {});
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host.Step(1 / 60.0f));
        EXPECT_FALSE(host.Settled()) << i;
    }
    for (int i = 0; i < Host::kSettleFrames; ++i) ASSERT_TRUE(host.Step(1 / 60.0f));
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    EXPECT_TRUE(host.Settled());
    // The latency is static to Fetch, not part of this host, so it is set back to one frame here.
    eng::Fetch::SetLatencyFrames(1);
    std::filesystem::remove(file);
}

TEST_F(HostTest, TheCurrentFrameIsWrittenAsAPng) {
    ASSERT_TRUE(Open(90, 160));
    EXPECT_EQ(Host::Current(), &host);
    auto path =
        (std::filesystem::temp_directory_path() / ("vandrel-host-" + std::to_string(::getpid()) + ".png"))
            .string();
    std::string error;
    // No step has run since Open, so a picture can be taken before the first frame.
    ASSERT_TRUE(host.WritePng(path, &error)) << error;
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(eng::sdl::ReadRgbaImage(path, &rgba, &w, &h, &error)) << error;
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    std::filesystem::remove(path);
    host.Close();
    EXPECT_EQ(Host::Current(), nullptr);
    EXPECT_FALSE(host.WritePng(path, &error));
}
