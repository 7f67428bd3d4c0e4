/*
 * Draws the engine's current frame and saves it as a PNG, through the open Host when there is one
 * and otherwise through an offscreen window of its own. That window, its renderer and its glyphs
 * sit in one lasting object, and OpenOffscreen must succeed before they are used.
 */
#include "app/player/FrameCapture.h"

#include <memory>

#include "app/player/Host.h"
#include "engine/Screen.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/text/Fonts.h"

namespace {

// Lives until the program ends: SDL is not shut down under it.
struct Offscreen {
    std::unique_ptr<eng::sdl::SdlWindow> window;
    std::unique_ptr<eng::sdl::SdlFontBackend> glyphs;
    std::unique_ptr<eng::sdl::SdlRenderBackend> backend;
    int width = 0;
    int height = 0;
};

Offscreen& O() {
    static Offscreen& o = *new Offscreen;
    return o;
}

bool OpenOffscreen(std::string* error) {
    Offscreen& o = O();
    const int w = eng::Screen::width;
    const int h = eng::Screen::height;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
        if (error) *error = "the screen has no size to take a picture of";
        return false;
    }
    // The window test also covers an earlier failed open: it left window null, so the next call
    // tries again even at the same size.
    if (o.window && o.width == w && o.height == h) return true;
    // The backend draws with the old window's renderer, so it goes before the window.
    o.backend.reset();
    o.window.reset();
    eng::sdl::WindowSettings settings;
    settings.headless = true;
    settings.width = w;
    settings.height = h;
    o.window = eng::sdl::SdlWindow::Open(settings, error);
    if (!o.window) return false;
    o.width = w;
    o.height = h;
    // Glyphs outlive a change of size; only the window and backend are rebuilt.
    if (!o.glyphs) o.glyphs = eng::sdl::SdlFontBackend::Create(eng::sdl::SdlFontBackend::DefaultFontFiles());
    o.backend = std::make_unique<eng::sdl::SdlRenderBackend>(o.window->Renderer());
    // The installed backend's own glyphs when it is the SDL one.
    if (!dynamic_cast<eng::sdl::SdlFontBackend*>(&eng::Fonts::Backend()))
        o.backend->SetGlyphs(o.glyphs.get());
    return true;
}

}  // namespace

bool WriteFramePng(const std::string& path, std::string* error) {
    if (Host* host = Host::Current()) return host->WritePng(path, error);
    if (!OpenOffscreen(error)) return false;
    Offscreen& o = O();
    o.backend->Draw();
    return o.window->WritePng(path, error);
}
