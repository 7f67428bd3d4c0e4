// vandrel-draw-bench: what drawing one frame costs the desktop player with
// SDL's software renderer in a 720 x 1280 offscreen window, on the
// engine's frame-sized scene (tools/bench/SteadyScene.h: a board of 48
// cells, 8 x 6, with every screen loaded).
//
//   taskset -c 0 build/release/app/vandrel-draw-bench [--png FILE] [Google Benchmark options]
//
// BM_DrawSnapshot is the backend alone drawing a built snapshot;
// BM_SnapshotAndDraw builds the snapshot too. --png writes the measured
// frame, to see what was drawn.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/sdl/SdlFontBackend.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "tools/bench/SteadyScene.h"

namespace {

struct Player {
    std::unique_ptr<eng::sdl::SdlWindow> window;
    std::unique_ptr<eng::sdl::SdlRenderBackend> backend;
};

Player& P() {
    static Player* p = [] {
        auto* player = new Player;
        eng::sdl::WindowSettings settings;
        settings.headless = true;
        settings.width = 720;
        settings.height = 1280;
        std::string error;
        player->window = eng::sdl::SdlWindow::Open(settings, &error);
        if (!player->window) {
            std::fprintf(stderr, "vandrel-draw-bench: %s\n", error.c_str());
            std::exit(1);
        }
        player->backend = std::make_unique<eng::sdl::SdlRenderBackend>(player->window->Renderer());
        eng::Fonts::SetBackend(
            eng::sdl::SdlFontBackend::Create(eng::sdl::SdlFontBackend::DefaultFontFiles()));
        eng::Engine::Reset();
        vandrel::bench::BuildSteadyScene();
        eng::Audio::Backend();
        for (int i = 0; i < 120; ++i) {
            eng::Engine::Tick(1.0f / 60);
            player->backend->Draw();
            SDL_RenderFlush(player->window->Renderer());
        }
        return player;
    }();
    return *p;
}

void BM_DrawSnapshot(benchmark::State& state) {
    Player& p = P();
    const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
    for (auto _ : state) {
        p.backend->Draw(s);
        SDL_RenderFlush(p.window->Renderer());  // the renderer queues until told
    }
    state.counters["triangles"] = double(p.backend->TrianglesDrawn());
    state.counters["calls"] = double(p.backend->GeometryCalls());
    state.counters["world_items"] = double(s.world.size());
    state.counters["canvas_items"] = double(s.canvas.size());
}
BENCHMARK(BM_DrawSnapshot)->Unit(benchmark::kMillisecond);

void BM_SnapshotAndDraw(benchmark::State& state) {
    Player& p = P();
    for (auto _ : state) {
        p.backend->Draw();
        SDL_RenderFlush(p.window->Renderer());
    }
}
BENCHMARK(BM_SnapshotAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::string png;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--png") && i + 1 < argc) {
            png = argv[++i];
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!png.empty()) {
        P().backend->Draw();
        std::string error;
        if (!P().window->WritePng(png, &error)) {
            std::fprintf(stderr, "vandrel-draw-bench: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
