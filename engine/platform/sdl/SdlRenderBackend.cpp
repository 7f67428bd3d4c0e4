#include "engine/platform/sdl/SdlRenderBackend.h"

namespace eng::sdl {

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : renderer_(renderer) {}

SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::Draw() {
    SDL_SetRenderDrawColor(renderer_, 48, 77, 120, 255);
    SDL_RenderClear(renderer_);
}

}  // namespace eng::sdl
