#pragma once
// The desktop player's host: the window, the frame loop and the backends.
//
// The host drives the engine one frame per call to Frame(), so the same
// code runs under a loop of its own (Run) or a browser's main loop calling
// Frame() once per animation frame. A frame on the real clock:
//   1. the window's events: the pointer, keys and typed text go to the
//      engine's input, a resize hands the new drawable size to eng::Screen,
//      closing the window ends the loop;
//   2. one engine frame of the time since the last one (never more than
//      kMaxFrameTime, so a window held still by a drag, a debugger or a
//      slow disk does not make the timers jump);
//   3. drawing and presenting. Once the game has settled (no file fetched
//      for kSettleFrames frames), presenting waits for the display's refresh
//      (vsync), or without vsync the host waits out the rest of 1/60 s
//      itself. While files are being fetched frames follow each other
//      without waiting (vsync is switched off), and until the game has
//      settled a frame is drawn only when kLoadingDrawInterval has passed
//      since the last one (the first frame always), so start-up runs at the
//      speed of the disk and still shows its progress.
// Step(dt) is the same frame with a chosen time, drawn, and no waiting
// (tests, --frames).
//
// Open() sets eng::Screen from the window's drawable pixels before it
// returns, so the start scene loaded afterwards lays out for the real
// window.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace eng::sdl {
class SdlRenderBackend;
}

struct HostOptions {
    eng::sdl::WindowSettings window;
    bool audio = true;  // open the audio device (headless: SDL's dummy driver)
};

class Host {
public:
    static constexpr float kMaxFrameTime = 0.1f;
    static constexpr double kFramePeriod = 1.0 / 60.0;
    static constexpr double kLoadingDrawInterval = 1.0 / 30.0;
    static constexpr int kSettleFrames = 4;

    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Opens the window, the renderer, the fonts and the audio. False, with
    // the reason in *error, when there is no window to be had.
    bool Open(const HostOptions& options, std::string* error);
    // Drops the backends and the window (also done by the destructor).
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    // The frame time from two readings of SDL's performance counter: the
    // time between them, never negative, never more than kMaxFrameTime.
    static float FrameTime(std::uint64_t last, std::uint64_t now, std::uint64_t frequency);

    // One frame on the real clock. False once the player has closed the
    // window or eng::Engine::Quit() was called.
    bool Frame();
    // One frame of dt seconds, drawn and presented, without waiting.
    bool Step(float dt);
    // Frames until Frame() answers false.
    void Run();

    // Handles the window's pending events (the first step of a frame).
    // False once the window was closed.
    bool PumpEvents();
    // Draws the engine's current picture into the renderer (not presented).
    void Draw();
    // Draws the current picture and writes it as a PNG file.
    bool WritePng(const std::string& path, std::string* error);

    eng::sdl::SdlWindow* Window() const { return window_.get(); }
    eng::sdl::SdlRenderBackend* Renderer() const { return render_.get(); }
    eng::sdl::InputTranslator& Input() { return input_; }
    std::int64_t FramesPresented() const { return presented_; }
    // Whether the last frame was drawn and presented, and when the last
    // present was made (the steady clock).
    bool LastFrameDrawn() const { return lastDrawn_; }
    std::chrono::steady_clock::time_point LastPresent() const { return lastPresentClock_; }
    // Whether frames wait for the display (the game is not loading).
    bool Settled() const { return quietFrames_ >= kSettleFrames; }

    // The open host, or none.
    static Host* Current();

private:
    bool RunFrame(float dt, bool paced);

    std::unique_ptr<eng::sdl::SdlWindow> window_;
    std::unique_ptr<eng::sdl::SdlRenderBackend> render_;
    eng::sdl::InputTranslator input_;
    bool audioInstalled_ = false;
    bool fontsInstalled_ = false;
    bool closed_ = false;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t lastPresent_ = 0;
    std::chrono::steady_clock::time_point lastPresentClock_;
    std::int64_t presented_ = 0;
    bool lastDrawn_ = false;
    int quietFrames_ = 0;  // frames in a row that ended with no fetch in flight
};
