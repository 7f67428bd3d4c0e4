// vandrel-levels-bench: how fast the solver walks positions, on the shipped
// levels and on the move generator alone.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/Solver.h"

namespace {

// The source folder is fixed when the program is built, so the benchmarks can start from any
// working directory but need that source tree to be present.
std::string LevelFolder() { return std::string(VANDREL_SOURCE_DIR) + "/data/Resources/Levels"; }

// Takes each file through reading, loading and packing, and leaves out one that fails a step. The
// null arguments drop the reason, so the "levels" counter is where a shrunken set shows.
std::vector<levels::PackedBoard> ShippedBoards() {
    std::vector<levels::PackedBoard> boards;
    for (const auto& file : levels::LevelFilesIn(LevelFolder())) {
        auto text = levels::ReadText(file, nullptr);
        if (!text) continue;
        auto board = levels::LoadBoard(*text, nullptr);
        if (!board) continue;
        if (auto packed = levels::PackBoard(*board, nullptr)) boards.push_back(*packed);
    }
    return boards;
}

// The shipped boards, or none with the benchmark marked as skipped.
const std::vector<levels::PackedBoard>* BoardsOrSkip(benchmark::State& state) {
    // Filled on the first call and shared by the benchmarks after that. The library may call a
    // benchmark function several times to settle its iteration count, and the files are not read
    // again for those calls.
    static const std::vector<levels::PackedBoard> boards = ShippedBoards();
    if (boards.empty()) {
        state.SkipWithError("no shipped levels found");
        return nullptr;
    }
    return &boards;
}

// Solves every shipped level; states/s counts the positions seen.
void BM_SolveShippedSet(benchmark::State& state) {
    const auto* boards = BoardsOrSkip(state);
    if (!boards) return;
    // Sums over all iterations, as kIsRate divides the total by the elapsed time and not by the
    // number of passes.
    std::size_t positions = 0;
    for (auto _ : state) {
        for (const auto& board : *boards) {
            auto result = levels::Solve(board);
            positions += result.states;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(boards->size());
}
BENCHMARK(BM_SolveShippedSet)->Unit(benchmark::kMillisecond);

// Solves every shipped level on a 6 x 8 board, the largest the set uses.
void BM_SolveSixByEight(benchmark::State& state) {
    const auto* boards = BoardsOrSkip(state);
    if (!boards) return;
    std::size_t positions = 0;
    std::size_t count = 0;
    for (auto _ : state) {
        // Reset in each pass so that it ends as the number of levels in one pass; positions must
        // keep growing, because it feeds the rate.
        count = 0;
        for (const auto& board : *boards) {
            if (board.Cols() != 6 || board.Rows() != 8) continue;
            auto result = levels::Solve(board);
            positions += result.states;
            ++count;
            benchmark::DoNotOptimize(result.moves.data());
        }
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
    state.counters["levels"] = static_cast<double>(count);
}
BENCHMARK(BM_SolveSixByEight)->Unit(benchmark::kMillisecond);

// Solves the hardest shipped level alone.
void BM_SolveHardest(benchmark::State& state) {
    const auto* boards = BoardsOrSkip(state);
    if (!boards) return;
    // Finds the level with the most positions by solving the whole set once, before the timed loop
    // so that it does not count. The strict comparison keeps the first of several equal levels.
    std::size_t hardest = 0;
    std::size_t most = 0;
    for (std::size_t i = 0; i < boards->size(); ++i) {
        std::size_t seen = levels::Solve((*boards)[i]).states;
        if (seen > most) {
            most = seen;
            hardest = i;
        }
    }
    std::size_t positions = 0;
    for (auto _ : state) {
        auto result = levels::Solve((*boards)[hardest]);
        positions += result.states;
        benchmark::DoNotOptimize(result.moves.data());
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
    state.counters["states"] = static_cast<double>(most);
}
BENCHMARK(BM_SolveHardest)->Unit(benchmark::kMillisecond);

// Move listing and applying alone, over the shipped starts.
void BM_MoveGeneration(benchmark::State& state) {
    const auto* boards = BoardsOrSkip(state);
    if (!boards) return;
    // Declared outside the loop so that its storage can serve again for each board and the timing
    // is not dominated by allocation.
    std::vector<levels::Move> moves;
    std::size_t positions = 0;
    for (auto _ : state) {
        for (const auto& board : *boards) {
            board.Moves(board.Start(), moves);
            for (const auto& m : moves) benchmark::DoNotOptimize(board.Apply(board.Start(), m));
            // Counts one position per applied move, so states/s here means successors made from
            // the start positions, not positions visited by a search.
            positions += moves.size();
        }
    }
    state.counters["states/s"] = benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MoveGeneration);

}  // namespace

BENCHMARK_MAIN();
