#pragma once
// The player's window and its renderer.
//
// A real window is portrait, sized so the design (720 x 1280 points) fits
// the display's usable area with room for the title bar, never larger than
// the design nor than the display; it is resizable and HiDPI-aware: the
// engine's screen size is the renderer's drawable size in pixels, not the
// window's size in points. Headless, the same window lives on SDL's
// offscreen video driver at exactly the design size (or the size asked
// for) and draws with the software renderer, so screenshots are the same
// on every machine.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlInput.h"

namespace eng::sdl {

struct WindowSettings {
    std::string title = "Vandrel";
    bool headless = false;  // SDL's offscreen video driver, no display needed
    bool software = false;  // the software renderer even with a display
    bool vsync = true;
    int width = 0;  // window size in points; 0 fits the design to the display
    int height = 0;
    int designWidth = 720;
    int designHeight = 1280;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// The window size showing the design as large as a usable display area of
// usableWidth x usableHeight allows (minus `decoration` points for the
// title bar), keeping the design's shape, never larger than the design.
WindowSize FitWindow(int designWidth, int designHeight, int usableWidth, int usableHeight,
                     int decoration = 48);

// Whether a display can be reached: DISPLAY or WAYLAND_DISPLAY is set.
bool HasDisplay();

class SdlWindow {
public:
    // Initialises SDL's video (the offscreen driver when headless), opens
    // the window and its renderer. None, with the reason in *error, when
    // that fails.
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    Uint32 WindowId() const { return SDL_GetWindowID(window_); }
    bool Headless() const { return headless_; }
    // Whether presenting waits for the display's refresh.
    bool VSync() const { return vsync_; }
    // Switches that wait on or off (where the renderer can); the answer is
    // VSync() afterwards. Only a window opened with vsync turns it on.
    bool SetVSync(bool on);
    std::string RendererName() const;

    // Window points and drawable pixels.
    PointerSpace Space() const { return PointerSpace::Of(window_); }
    // Hands the drawable size to eng::Screen; true when it changed.
    bool UpdateScreenSize();

    // The renderer's current picture as RGBA rows, top row first. Call it
    // after drawing and before presenting.
    bool ReadPixels(std::vector<std::uint8_t>* rgba, int* width, int* height, std::string* error) const;
    bool WritePng(const std::string& path, std::string* error) const;
    void Present();

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool headless_ = false;
    bool vsync_ = false;
    bool vsyncWanted_ = false;
};

// Writes RGBA rows (top row first) as a PNG file.
bool WriteRgbaPng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
                  std::string* error);
// Reads a PNG (or any image SDL2_image reads) as RGBA rows.
bool ReadRgbaImage(const std::string& path, std::vector<std::uint8_t>* rgba, int* width, int* height,
                   std::string* error);

}  // namespace eng::sdl
