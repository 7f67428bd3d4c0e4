/*
 * Runs the desktop player's frames over SDL. Opening builds the window first, then the renderer on
 * top of it, then installs fonts and audio as engine-wide backends; closing undoes this in
 * reverse. Real-clock and fixed-step frames share one path: handle events, tick the engine, decide
 * whether to draw, then perhaps wait. The performance counter readings and the count of quiet
 * frames carry the pacing from one frame to the next.
 */
#include "app/player/Host.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/io/Fetch.h"
#include "engine/core/Log.h"
#include "engine/audio/Audio.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/text/Fonts.h"

namespace {
Host* gCurrent = nullptr;
}

Host::Host() = default;

Host::~Host() {
    Close();
}

Host* Host::Current() {
    return gCurrent;
}

bool Host::Open(const HostOptions& options, std::string* error) {
    Close();
    if (options.window.headless) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    window_ = eng::sdl::SdlWindow::Open(options.window, error);
    if (!window_) return false;
    render_ = std::make_unique<eng::sdl::SdlRenderBackend>(window_->Renderer());
    // Fonts and audio are optional: if either cannot be created, its flag stays false and opening
    // still succeeds.
    if (auto fonts = eng::sdl::SdlFontBackend::Create(eng::sdl::SdlFontBackend::DefaultFontFiles())) {
        eng::Fonts::SetBackend(std::move(fonts));
        fontsInstalled_ = true;
    }
    if (options.audio) {
        if (auto audio = eng::sdl::SdlAudioBackend::Open()) {
            eng::Audio::SetBackend(std::move(audio));
            audioInstalled_ = true;
        }
    }
    closed_ = false;
    lastCounter_ = SDL_GetPerformanceCounter();
    lastPresent_ = 0;
    presented_ = 0;
    lastDrawn_ = false;
    quietFrames_ = 0;
    window_->SetVSync(false);  // start-up runs unpaced until it settles
    gCurrent = this;
    return true;
}

void Host::Close() {
    // A host opened later may have taken over as current, so closing an older one must not clear
    // it.
    if (gCurrent == this) gCurrent = nullptr;
    // The backends go before the SDL subsystems they live on.
    if (audioInstalled_) eng::Audio::SetBackend(nullptr);
    audioInstalled_ = false;
    if (fontsInstalled_) eng::Fonts::SetBackend(nullptr);
    fontsInstalled_ = false;
    // The renderer backend was built on the window's renderer, so it has to go first.
    render_.reset();
    window_.reset();
}

bool Host::PumpEvents() {
    if (!window_) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            closed_ = true;
            // The rest of the queue is still drained; closed_ stays set until the next Open, so
            // later frames end too.
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    window_->UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    input_.FocusLost();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            continue;
        }
        input_.Handle(e, window_->Space());
    }
    return !closed_;
}

void Host::Draw() {
    if (render_) render_->Draw();
}

bool Host::WritePng(const std::string& path, std::string* error) {
    if (!window_) {
        if (error) *error = "no window";
        return false;
    }
    Draw();
    return window_->WritePng(path, error);
}

bool Host::RunFrame(float dt, bool paced) {
    if (!PumpEvents()) return false;
    eng::Engine::Tick(dt);
    if (eng::Engine::QuitRequested()) return false;
    const double freq = double(SDL_GetPerformanceFrequency());
    const bool loading = eng::Fetch::InFlightCount() > 0;
    // One frame with a fetch in flight restarts the count, so settling takes four quiet frames in
    // a row.
    quietFrames_ = loading ? 0 : std::min(quietFrames_ + 1, kSettleFrames);
    bool waits = paced && Settled();
    window_->SetVSync(waits);
    std::uint64_t now = SDL_GetPerformanceCounter();
    // While loading, a frame 30 ms after the last present is skipped and one at 40 ms is drawn,
    // the interval being about 33.3 ms.
    lastDrawn_ =
        !paced || Settled() || presented_ == 0 || double(now - lastPresent_) / freq >= kLoadingDrawInterval;
    if (lastDrawn_) {
        Draw();
        window_->Present();
        ++presented_;
        lastPresent_ = SDL_GetPerformanceCounter();
        lastPresentClock_ = std::chrono::steady_clock::now();
    }
    if (waits && !window_->VSync()) {
        // No vsync to wait for: wait out the rest of the frame period.
        double spent = double(SDL_GetPerformanceCounter() - lastCounter_) / freq;
        // Time spent counts from the start of the frame: after 10 ms, about 6.67 ms remain, cut to
        // a 6 ms delay.
        if (spent < kFramePeriod) SDL_Delay(Uint32((kFramePeriod - spent) * 1000.0));
    }
    return true;
}

float Host::FrameTime(std::uint64_t last, std::uint64_t now, std::uint64_t frequency) {
    // The readings are unsigned, so subtracting a later one would wrap to a huge time.
    if (now <= last || frequency == 0) return 0.0f;
    double dt = double(now - last) / double(frequency);
    return dt > double(kMaxFrameTime) ? kMaxFrameTime : float(dt);
}

bool Host::Frame() {
    if (!window_) return false;
    std::uint64_t now = SDL_GetPerformanceCounter();
    float dt = FrameTime(lastCounter_, now, SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return RunFrame(dt, true);
}

bool Host::Step(float dt) {
    if (!window_) return false;
    // Keeps the clock current, so a following Frame() does not count the time before this step.
    lastCounter_ = SDL_GetPerformanceCounter();
    return RunFrame(dt, false);
}

void Host::Run() {
    while (Frame()) {
    }
}
