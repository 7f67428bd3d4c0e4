// vandrel-bench: what one steady frame costs, the game's logic (Engine::Tick)
// and building the render snapshot, on the synthetic scene of
// SteadyScene.h (48 cells, every screen loaded).
//
//   build/release/tools/bench/vandrel-bench [Google Benchmark options]
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/render/Renderer.h"
#include "tools/bench/SteadyScene.h"

namespace {

void WarmScene() {
    eng::Engine::Reset();
    eng::Renderer::Reset();
    vandrel::bench::BuildSteadyScene();
    eng::Audio::Backend();
    for (int i = 0; i < 120; ++i) {
        eng::Engine::Tick(1.0f / 60);
        eng::Renderer::Snapshot();
    }
}

void BM_FrameLogic(benchmark::State& state) {
    WarmScene();
    for (auto _ : state) eng::Engine::Tick(1.0f / 60);
}
BENCHMARK(BM_FrameLogic);

void BM_Snapshot(benchmark::State& state) {
    WarmScene();
    for (auto _ : state) benchmark::DoNotOptimize(eng::Renderer::Snapshot().world.size());
}
BENCHMARK(BM_Snapshot);

void BM_FrameLogicAndSnapshot(benchmark::State& state) {
    WarmScene();
    for (auto _ : state) {
        eng::Engine::Tick(1.0f / 60);
        benchmark::DoNotOptimize(eng::Renderer::Snapshot().canvas.size());
    }
    const auto& s = eng::Renderer::Last();
    state.counters["world_items"] = double(s.world.size());
    state.counters["canvas_items"] = double(s.canvas.size());
}
BENCHMARK(BM_FrameLogicAndSnapshot);

}  // namespace

BENCHMARK_MAIN();
