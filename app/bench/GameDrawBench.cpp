// vandrel-game-draw-bench: what drawing one frame of the game itself costs
// the desktop player with SDL's software renderer in a 720 x 1280
// offscreen window: a 6 x 8 level (level 100) in play with every screen
// loaded (each shown once and hidden again, the game screen shown).
//
// BM_DrawGameLevel is the backend alone drawing that snapshot.
// BM_ScreenFrame/NAME is a whole frame of the player (a frame of logic,
// the snapshot, drawing and presenting) with one screen up, frame after
// frame: p50_ms and p95_ms are the median and the 95th percentile of the
// frames measured (wall clock), p95_cpu_ms the 95th percentile of the
// thread's CPU time per frame. Each counts SDL's own heap allocations per frame
// (sdl_allocs) and the game's (game_allocs, operator new).
//
//   taskset -c 0 build/release/app/vandrel-game-draw-bench [--png FILE] [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/bench/BenchSupport.h"
#include "app/player/Host.h"
#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/platform/sdl/SdlRenderBackend.h"
#include "engine/render/Renderer.h"
#include "game/PlatformScene.h"
#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "screens/GUIManager.h"

namespace {
std::atomic<long> gGameAllocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t n) {
    gGameAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kLevel = 99;  // Levels/100.txt, 6 x 8

std::string Persistent() {
    return (std::filesystem::temp_directory_path() / ("vandrel-draw-bench-" + std::to_string(::getpid())))
        .string();
}

Host& TheGame() {
    static Host* host = [] {
        auto* h = new Host;
        HostOptions options;
        options.window.headless = true;
        options.audio = false;
        std::string error;
        // A first launch in a folder of its own, not the player's save.
        eng::AppInfo::SetPersistentDataPath(Persistent());
        if (!h->Open(options, &error) ||
            PlatformScene::LoadFile(
                eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), PlatformScene::kStartScene), &error)
                .empty()) {
            std::fprintf(stderr, "vandrel-game-draw-bench: %s\n", error.c_str());
            std::exit(1);
        }
        auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) h->Step(1.0f / 60);
        };
        steps(120);
        auto* gui = SC::GetC<GUIManager>();
        auto* levels = SC::GetC<LevelManager>();
        if (!gui || !levels) {
            std::fprintf(stderr, "vandrel-game-draw-bench: start-up did not get through\n");
            std::exit(1);
        }
        for (const char* screen : {"GameSettingGUI", "GuideGUI", "GameOverGUI", "LoadingGUI", "GameGUI"}) {
            gui->ShowGUI(screen);
            steps(30);
            if (std::strcmp(screen, "GameGUI") != 0) gui->HideGUI(screen);
        }
        gui->HideGUI("StartGUI");
        levels->LoadLevel(kLevel);
        steps(180);
        return h;
    }();
    return *host;
}

// Arg 1: the still level as the player draws it (its world kept as a
// picture); arg 0: the world drawn every frame, as while something moves.
void BM_DrawGameLevel(benchmark::State& state) {
    Host& host = TheGame();
    host.Renderer()->KeepStillWorld(state.range(0) != 0);
    const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
    long sdl = 0;
    long game = 0;
    for (auto _ : state) {
        long sdlBefore = vandrel::bench::SdlAllocationCount().load();
        long gameBefore = gGameAllocations.load();
        host.Renderer()->Draw(s);
        SDL_RenderFlush(host.Window()->Renderer());  // the renderer queues until told
        sdl += vandrel::bench::SdlAllocationCount().load() - sdlBefore;
        game += gGameAllocations.load() - gameBefore;
    }
    state.counters["triangles"] = double(host.Renderer()->TrianglesDrawn());
    state.counters["world_kept"] = host.Renderer()->WorldKept() ? 1 : 0;
    state.counters["world_items"] = double(s.world.size());
    state.counters["canvas_items"] = double(s.canvas.size());
    state.counters["sdl_allocs"] = benchmark::Counter(double(sdl), benchmark::Counter::kAvgIterations);
    state.counters["game_allocs"] = benchmark::Counter(double(game), benchmark::Counter::kAvgIterations);
    host.Renderer()->KeepStillWorld(true);
}
BENCHMARK(BM_DrawGameLevel)->ArgName("kept")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Puts one screen up over what it is shown over in play: the start screen
// alone, the settings and the guide over the start screen, the game
// screen over level 100, the level-complete screen over the game screen.
void ShowOnly(const std::string& screen) {
    auto* gui = SC::GetC<GUIManager>();
    for (const char* name : {"StartGUI", "GameSettingGUI", "GuideGUI", "GameOverGUI", "GameGUI"})
        gui->HideGUI(name);
    if (screen == "GameSettingGUI" || screen == "GuideGUI") gui->ShowGUI("StartGUI");
    if (screen == "GameOverGUI") gui->ShowGUI("GameGUI");
    gui->ShowGUI(screen);
}

void BM_ScreenFrame(benchmark::State& state, const std::string& screen) {
    Host& host = TheGame();
    ShowOnly(screen);
    for (int i = 0; i < 120; ++i) host.Step(1.0f / 60);  // its transition played out
    // Room for every frame's times ahead, so the counts are the frame's own.
    std::vector<double> times;
    std::vector<double> cpuTimes;
    times.reserve(std::size_t(state.max_iterations));
    cpuTimes.reserve(std::size_t(state.max_iterations));
    long sdl = 0;
    long game = 0;
    for (auto _ : state) {
        long sdlBefore = vandrel::bench::SdlAllocationCount().load();
        long gameBefore = gGameAllocations.load();
        auto start = std::chrono::steady_clock::now();
        double cpuStart = vandrel::bench::ThreadSeconds();
        host.Step(1.0f / 60);
        cpuTimes.push_back(vandrel::bench::ThreadSeconds() - cpuStart);
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        sdl += vandrel::bench::SdlAllocationCount().load() - sdlBefore;
        game += gGameAllocations.load() - gameBefore;
    }
    state.counters["p50_ms"] = vandrel::bench::Quantile(times, 0.50) * 1e3;
    state.counters["p95_ms"] = vandrel::bench::Quantile(times, 0.95) * 1e3;
    // The same in the thread's own CPU time: what a busy machine's other
    // work does not add.
    state.counters["p95_cpu_ms"] = vandrel::bench::Quantile(cpuTimes, 0.95) * 1e3;
    state.counters["canvas_items"] = double(eng::Renderer::Snapshot().canvas.size());
    state.counters["sdl_allocs"] = benchmark::Counter(double(sdl), benchmark::Counter::kAvgIterations);
    state.counters["game_allocs"] = benchmark::Counter(double(game), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(BM_ScreenFrame, StartGUI, std::string("StartGUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, GameSettingGUI, std::string("GameSettingGUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, GuideGUI, std::string("GuideGUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, GameGUI, std::string("GameGUI"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, GameOverGUI, std::string("GameOverGUI"))->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    vandrel::bench::CountSdlAllocations();
    std::vector<std::string> rest;
    std::vector<char*> args = vandrel::bench::SplitBenchmarkArgs(argc, argv, &rest);
    std::string png;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--png" && i + 1 < rest.size())
            png = rest[++i];
        else
            args.push_back(rest[i].data());
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::string error;
    bool ok = png.empty() || TheGame().WritePng(png, &error);
    if (!ok) std::fprintf(stderr, "vandrel-game-draw-bench: %s\n", error.c_str());
    std::filesystem::remove_all(Persistent());
    return ok ? 0 : 1;
}
