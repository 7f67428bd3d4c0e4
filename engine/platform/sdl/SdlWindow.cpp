/*
 * Opens the window with its SDL renderer, passes the drawable size on to eng::Screen, and moves
 * RGBA pictures between the renderer, memory and image files. Open works in a fixed order: hints,
 * video, window size, window, renderer, and at last the screen size, which needs the finished
 * window. WritePng is ReadPixels followed by WriteRgbaPng. When opening, reading or writing fails,
 * the result is null or false and the reason goes to *error, which may be null.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/Screen.h"

namespace eng::sdl {

namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// A variable that is set but empty counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

}  // namespace

// The tighter of the two directions decides the scale. A 720 x 1280 design on a usable 1920 x 1008
// with 48 for the title bar has 960 points of height, so the scale is 960 / 1280 = 0.75 and the
// window 540 x 960. An area no taller than the title bar gives a scale of zero or less, and then
// the design size is used.
WindowSize FitWindow(int designWidth, int designHeight, int usableWidth, int usableHeight, int decoration) {
    if (designWidth <= 0 || designHeight <= 0) return {0, 0};
    double availW = usableWidth;
    double availH = double(usableHeight) - decoration;
    double scale = std::min({1.0, availW / designWidth, availH / designHeight});
    if (!(scale > 0.0)) scale = 1.0;  // no usable display size known: the design itself
    int w = std::max(1, int(std::floor(designWidth * scale)));
    int h = std::max(1, int(std::floor(designHeight * scale)));
    return {w, h};
}

bool HasDisplay() {
    return EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY");
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& s, std::string* error) {
    // A mouse click is the mouse's; touches are touches. Neither is made
    // from the other (the input translator drops such events anyway).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The desktop keeps its compositor running while the game shows.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL picks its video driver when the video subsystem starts, so this hint has to be set
    // before SDL_InitSubSystem.
    if (s.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        SetError(error, std::string("cannot start the video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Held by the pointer from here on, so that the early returns below destroy whatever has been
    // opened by then.
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    w->headless_ = s.headless;

    WindowSize size{s.width, s.height};
    // One missing dimension replaces both: a width of 500 with a height of 0 does not give a
    // window 500 points wide.
    if (size.width <= 0 || size.height <= 0) {
        SDL_Rect usable{0, 0, 0, 0};
        if (s.headless || SDL_GetDisplayUsableBounds(0, &usable) != 0)
            size = {s.designWidth, s.designHeight};
        else
            size = FitWindow(s.designWidth, s.designHeight, usable.w, usable.h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!s.headless) flags |= SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                  size.height, flags);
    if (!w->window_) {
        SetError(error, std::string("cannot open the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    bool software = s.software || s.headless;
    Uint32 rflags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (s.vsync && !software) rflags |= SDL_RENDERER_PRESENTVSYNC;
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, rflags);
    // Where no accelerated renderer can be made, the software one is tried, without the vsync
    // flag.
    if (!w->renderer_ && !software) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        SetError(error, std::string("cannot create the renderer (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_RendererInfo info;
    // What the renderer reports counts, not what was asked for. vsyncWanted_ keeps this first
    // answer as the limit for SetVSync.
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    w->vsyncWanted_ = w->vsync_;
    SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
    w->UpdateScreenSize();
    return w;
}

// Also runs for a window that Open could not finish, hence the null checks. The renderer goes
// before the window it draws into.
SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

// Compares with the shared Screen size rather than a copy of its own, so a size set there by other
// code is noticed too.
bool SdlWindow::UpdateScreenSize() {
    PointerSpace s = Space();
    if (s.drawableWidth == Screen::width && s.drawableHeight == Screen::height) return false;
    Screen::SetSize(s.drawableWidth, s.drawableHeight);
    return true;
}

bool SdlWindow::ReadPixels(std::vector<std::uint8_t>* rgba, int* width, int* height,
                           std::string* error) const {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        SetError(error, std::string("no picture to read (") + SDL_GetError() + ")");
        return false;
    }
    // Rows are packed at w * 4 bytes with no padding, the layout WriteRgbaPng expects. On a failed
    // read *width and *height keep their old values, but *rgba has already been resized and
    // zeroed.
    rgba->assign(std::size_t(w) * std::size_t(h) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba->data(), w * 4) != 0) {
        SetError(error, std::string("cannot read the picture (") + SDL_GetError() + ")");
        return false;
    }
    *width = w;
    *height = h;
    return true;
}

bool SdlWindow::WritePng(const std::string& path, std::string* error) const {
    std::vector<std::uint8_t> rgba;
    int w = 0;
    int h = 0;
    return ReadPixels(&rgba, &w, &h, error) && WriteRgbaPng(path, rgba, w, h, error);
}

// vsync_ changes only when SDL accepts the switch, so the result is the state in force. If the
// window opened without vsync, asking for it makes no SDL call and returns false.
bool SdlWindow::SetVSync(bool on) {
    on = on && vsyncWanted_;
    if (on != vsync_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsync_ = on;
    return vsync_;
}

void SdlWindow::Present() {
    SDL_RenderPresent(renderer_);
}

bool WriteRgbaPng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                  std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4) {
        SetError(error, "no picture to write");
        return false;
    }
    // The surface borrows the caller's pixels instead of copying them, so rgba has to outlive it;
    // freeing the surface leaves them alone. SDL wants a non-const pointer, but saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        SetError(error, std::string("cannot make the picture (") + SDL_GetError() + ")");
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) SetError(error, "cannot write " + path + " (" + IMG_GetError() + ")");
    SDL_FreeSurface(surface);
    return ok;
}

bool ReadRgbaImage(const std::string& path, std::vector<std::uint8_t>* rgba, int* width, int* height,
                   std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        SetError(error, "cannot read " + path + " (" + IMG_GetError() + ")");
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface has pixels of its own, so the loaded one can go whether or not the
    // conversion worked.
    SDL_FreeSurface(loaded);
    if (!converted) {
        SetError(error, "cannot convert " + path + " (" + SDL_GetError() + ")");
        return false;
    }
    *width = converted->w;
    *height = converted->h;
    rgba->resize(std::size_t(converted->w) * std::size_t(converted->h) * 4);
    SDL_LockSurface(converted);
    // Copied row by row because the surface's pitch may be larger than the w * 4 bytes of a packed
    // row.
    for (int y = 0; y < converted->h; ++y)
        std::memcpy(rgba->data() + std::size_t(y) * std::size_t(converted->w) * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        std::size_t(y) * std::size_t(converted->pitch),
                    std::size_t(converted->w) * 4);
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

}  // namespace eng::sdl
