#pragma once
// The browser's host: the page's canvas, the frame loop and the backends.
//
// The page (app/web/page/) puts the packed data at /data and the save
// folder, kept in IndexedDB, at /persistent before main() runs. The host
// then:
//   - makes the WebGL context on the page's canvas (WebGL 2, else 1), with
//     a drawing buffer kept after presenting so a capture shows the picture;
//   - installs the Canvas 2D font backend, the Web Audio backend and the
//     vibration handler;
//   - runs one engine frame per requestAnimationFrame call: the time since
//     the last frame, never more than kMaxFrameTime (so a long pause does
//     not make the timers jump), then draws the snapshot; while files are
//     being fetched, more frames follow at once within the same call (as the
//     desktop's unpaced start-up), drawn once; the call that brings the
//     game's first screen up ends there, so that screen is the first picture
//     the browser draws;
//   - stops the frames and mutes the sound while the page is hidden;
//   - takes the canvas size in device pixels and the safe-area insets from
//     the page on every resize or orientation change (eng::Screen).
// Pointer and keys arrive from the page's listeners (WebInput.cpp).
#include <functional>
#include <memory>
#include <string>

namespace eng::web {
class WebGlRenderBackend;
}

class WebHost {
public:
    static constexpr float kMaxFrameTime = 0.1f;
    // Start-up's unpaced frames: at most this many, for at most this long,
    // per animation frame, while files are fetched and kSettleFrames after.
    static constexpr int kMostLoadingFrames = 60;
    static constexpr double kLoadingMilliseconds = 100.0;
    static constexpr int kSettleFrames = 4;

    WebHost();
    ~WebHost();
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    // The context and the backends; false with the reason in *error.
    bool Open(std::string* error);
    // Starts the animation-frame loop.
    void Start();
    // Whether the game's first screen is up (asked between start-up's
    // unpaced frames until it is).
    void SetStartUpDone(std::function<bool()> done) { startUpDone_ = std::move(done); }

    // The page's canvas has this many device pixels (and these insets).
    void Resize(int width, int height, int safeTop, int safeBottom, int safeLeft, int safeRight);
    // The page was hidden (true) or shown again.
    void SetHidden(bool hidden);
    bool Hidden() const { return hidden_; }

    // Draws the current picture again (after a script ran frames of its own).
    void Draw();
    long long Frames() const { return frames_; }
    // The backend that draws the frames (none before Open).
    eng::web::WebGlRenderBackend* Renderer() const { return render_.get(); }

    static WebHost* Current();

private:
    static int OnAnimationFrame(double now, void* self);
    // Whether start-up is fetching (or settling after): frames need not wait.
    bool Loading();

    std::unique_ptr<eng::web::WebGlRenderBackend> render_;
    int context_ = 0;
    bool running_ = false;
    bool hidden_ = false;
    double last_ = -1.0;  // the time of the last frame (ms), none yet
    long long frames_ = 0;
    int quietFrames_ = 0;  // frames in a row with no fetch in flight
    std::function<bool()> startUpDone_;
    bool startedUp_ = false;
};
