// vandrel-game-draw-bench: what drawing one frame of the game itself costs
// the desktop player with SDL's software renderer in a 720 x 1280
// offscreen window: a 6 x 8 level (level 100) in play with every screen
// loaded (each shown once and hidden again, the game screen shown).
//
//   taskset -c 0 build/release/app/vandrel-game-draw-bench [--png FILE] [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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

void BM_DrawGameLevel(benchmark::State& state) {
    Host& host = TheGame();
    const eng::RenderSnapshot& s = eng::Renderer::Snapshot();
    for (auto _ : state) {
        host.Renderer()->Draw(s);
        SDL_RenderFlush(host.Window()->Renderer());  // the renderer queues until told
    }
    state.counters["triangles"] = double(host.Renderer()->TrianglesDrawn());
    state.counters["world_items"] = double(s.world.size());
    state.counters["canvas_items"] = double(s.canvas.size());
}
BENCHMARK(BM_DrawGameLevel)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> rest = eng::AppInfo::ParseCommandLine(argc, argv);
    std::string png;
    std::vector<char*> args{argv[0]};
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
