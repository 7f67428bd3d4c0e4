#pragma once
// What the player's Google Benchmark programs share:
//   - SplitBenchmarkArgs: "--benchmark_NAME=VALUE" goes to Google Benchmark
//     whole (the engine's command-line reader splits options at "=");
//     everything else goes through eng::AppInfo::ParseCommandLine.
//   - SdlAllocations: SDL's own heap allocations, counted through
//     SDL_SetMemoryFunctions (installed before SDL starts).
//   - FrameTimes: one time per frame, for percentiles.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "engine/io/AppInfo.h"

namespace vandrel::bench {

// argv[0], then the Google Benchmark options as given, then the program's
// own options in `own` (parsed by AppInfo: --data and the like are applied).
inline std::vector<char*> SplitBenchmarkArgs(int argc, char** argv, std::vector<std::string>* own) {
    std::vector<char*> benchmarkArgs{argv[0]};
    std::vector<const char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--benchmark_", 12) == 0)
            benchmarkArgs.push_back(argv[i]);
        else
            rest.push_back(argv[i]);
    }
    *own = eng::AppInfo::ParseCommandLine(int(rest.size()), rest.data());
    return benchmarkArgs;
}

inline std::atomic<long>& SdlAllocationCount() {
    static std::atomic<long> count{0};
    return count;
}

// Counts every SDL_malloc, SDL_calloc and growing SDL_realloc from now on;
// call before SDL_Init.
inline void CountSdlAllocations() {
    static SDL_malloc_func baseMalloc;
    static SDL_calloc_func baseCalloc;
    static SDL_realloc_func baseRealloc;
    static SDL_free_func baseFree;
    SDL_GetMemoryFunctions(&baseMalloc, &baseCalloc, &baseRealloc, &baseFree);
    SDL_SetMemoryFunctions(
        [](size_t n) -> void* {
            SdlAllocationCount().fetch_add(1, std::memory_order_relaxed);
            return baseMalloc(n);
        },
        [](size_t n, size_t size) -> void* {
            SdlAllocationCount().fetch_add(1, std::memory_order_relaxed);
            return baseCalloc(n, size);
        },
        [](void* p, size_t n) -> void* {
            SdlAllocationCount().fetch_add(1, std::memory_order_relaxed);
            return baseRealloc(p, n);
        },
        [](void* p) { baseFree(p); });
}

// The calling thread's CPU time in seconds.
inline double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The q-quantile (0..1) of frame times in seconds, nearest rank.
inline double Quantile(std::vector<double> times, double q) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    std::size_t rank = std::size_t(std::max(0.0, q * double(times.size()) - 1e-9));
    return times[std::min(rank, times.size() - 1)];
}

}  // namespace vandrel::bench
