// The yardstick of the player's start-up budgets: an empty SDL2 window of
// a given size, cleared and presented once with the renderer the game would
// use, with the audio device opened as the game opens it (SDL2_mixer,
// 44.1 kHz stereo; SDL's dummy driver when headless; --no-audio skips it). It prints the monotonic clock at that first present ("t=NS") and
// exits, so vandrel-player-bench can compare the game's start against it.
//
//   vandrel-empty-window [--size WxH] [--headless] [--software] [--no-audio]
#include <SDL.h>
#include <SDL_mixer.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int w = 720;
    int h = 1280;
    bool headless = false;
    bool software = false;
    bool audio = true;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w < 1 || h < 1) {
                std::fprintf(stderr, "vandrel-empty-window: --size takes WIDTHxHEIGHT\n");
                return 2;
            }
        } else if (!std::strcmp(argv[i], "--headless")) {
            headless = true;
        } else if (!std::strcmp(argv[i], "--software")) {
            software = true;
        } else if (!std::strcmp(argv[i], "--no-audio")) {
            audio = false;
        } else {
            std::fprintf(stderr,
                         "usage: vandrel-empty-window [--size WxH] [--headless] [--software] [--no-audio]\n");
            return 2;
        }
    }
    if (headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "vandrel-empty-window: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (headless ? 0 : SDL_WINDOW_SHOWN);
    SDL_Window* window =
        SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    bool soft = software || headless;
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, soft ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED)
               : nullptr;
    if (!renderer && window && !soft) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "vandrel-empty-window: %s\n", SDL_GetError());
        return 1;
    }
    // The game opens its audio device before its first frame; a machine
    // without one goes on silently, as the game does.
    bool mixer = audio && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
                 Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    std::printf("vandrel-empty-window: first frame presented t=%lld\n",
                (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
    std::fflush(stdout);
    if (mixer) Mix_CloseAudio();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
