#include "app/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"
#include "engine/io/Fetch.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/io/Vibration.h"
#include "engine/audio/Audio.h"
#include "engine/platform/web/WebAudioBackend.h"
#include "engine/platform/web/WebFontBackend.h"
#include "engine/platform/web/WebGlRenderBackend.h"
#include "engine/text/Fonts.h"

extern "C" void vandrel_vibrate(int milliseconds);

namespace {
WebHost* gCurrent = nullptr;
constexpr int kVibrateMilliseconds = 50;
}  // namespace

WebHost::WebHost() = default;

WebHost::~WebHost() {
    if (gCurrent == this) gCurrent = nullptr;
    render_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

WebHost* WebHost::Current() {
    return gCurrent;
}

bool WebHost::Open(std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = true;  // a page capture shows the last picture
    // The backend needs no extension: enabling them all (emscripten's
    // default) asks the browser's graphics process some thirty questions.
    attrs.enableExtensionsByDefault = false;
    attrs.majorVersion = 2;
    context_ = emscripten_webgl_create_context("#canvas", &attrs);
    if (context_ <= 0) {
        attrs.majorVersion = 1;
        context_ = emscripten_webgl_create_context("#canvas", &attrs);
    }
    if (context_ <= 0) {
        *error = "this browser gives the page no WebGL";
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    render_ = eng::web::WebGlRenderBackend::Create(error);
    if (!render_) return false;
    eng::Fonts::SetBackend(std::make_unique<eng::web::WebFontBackend>());
    eng::Audio::SetBackend(std::make_unique<eng::web::WebAudioBackend>());
    eng::Vibration::SetHandler([] { vandrel_vibrate(kVibrateMilliseconds); });
    gCurrent = this;
    return true;
}

void WebHost::Start() {
    if (running_ || hidden_) return;
    running_ = true;
    last_ = -1.0;
    emscripten_request_animation_frame_loop(&WebHost::OnAnimationFrame, this);
}

int WebHost::OnAnimationFrame(double now, void* self) {
    auto* host = static_cast<WebHost*>(self);
    if (host->hidden_) {
        host->running_ = false;
        return EM_FALSE;
    }
    float dt = 1.0f / 60.0f;
    if (host->last_ >= 0.0) {
        double seconds = (now - host->last_) / 1000.0;
        dt = seconds < 0.0 ? 0.0f : seconds > double(kMaxFrameTime) ? kMaxFrameTime : float(seconds);
    }
    host->last_ = now;
    eng::Engine::Tick(dt);
    ++host->frames_;
    // While files are being fetched (and a few frames after), frames follow
    // each other without waiting for the display, as on the desktop: start-up
    // runs at the speed of its fetches, not one step per animation frame.
    // Each is a frame of the real time it took; the picture is drawn once,
    // when the call ends, so the browser draws no picture no one sees. The
    // call that brings the game's first screen up ends there and draws it.
    const double start = emscripten_get_now();
    double before = start;
    int extra = 0;
    while (host->Loading() && extra < kMostLoadingFrames && emscripten_get_now() - start < kLoadingMilliseconds) {
        double at = emscripten_get_now();
        eng::Engine::Tick(float((at - before) / 1000.0));
        before = at;
        ++extra;
        ++host->frames_;
    }
    host->Draw();
    return EM_TRUE;
}

bool WebHost::Loading() {
    if (!startedUp_ && startUpDone_ && startUpDone_()) {
        startedUp_ = true;
        return false;  // the game's first screen is drawn at once
    }
    if (eng::Fetch::InFlightCount() > 0) {
        quietFrames_ = 0;
        return true;
    }
    if (quietFrames_ > kSettleFrames) return false;
    return ++quietFrames_ <= kSettleFrames;
}

void WebHost::Draw() {
    if (render_) render_->Draw(eng::Screen::width, eng::Screen::height);
}

void WebHost::Resize(int width, int height, int safeTop, int safeBottom, int safeLeft, int safeRight) {
    if (width < 1 || height < 1) return;
    if (width != eng::Screen::width || height != eng::Screen::height) eng::Screen::SetSize(width, height);
    eng::Screen::SetSafeArea(safeTop, safeBottom, safeLeft, safeRight);
}

void WebHost::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    eng::web::WebAudioBackend::SetSuspended(hidden);
    if (hidden) {
        // Nothing stays held while the page is away.
        if (eng::Input::PointerHeld()) eng::Input::InjectPointerUp();
    } else {
        Start();
    }
}
