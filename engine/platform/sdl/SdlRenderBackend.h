#pragma once
// Draws the engine's picture with an SDL renderer.
#include <SDL.h>

namespace eng::sdl {

class SdlRenderBackend {
public:
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend();
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    // Draws the frame as the engine has it now (not presented).
    void Draw();

private:
    SDL_Renderer* renderer_;
};

}  // namespace eng::sdl
