#include "tools/levels/Generator.h"

#include <algorithm>
#include <bit>
#include <optional>

#include "tools/levels/CellCodes.h"
#include "tools/levels/LevelFile.h"
#include "tools/levels/PackedBoard.h"
#include "tools/levels/Rng.h"
#include "tools/levels/Solver.h"
#include "tools/levels/Symmetry.h"

namespace levels {

namespace {

// A random cell index among those the test accepts; none when there is none.
template <class Accept>
std::optional<int> PickCell(const Grid& g, Rng& rng, Accept accept) {
    // The index runs along the rows, col + row * cols, so on a 5 wide board cell 7 is column 2,
    // row 1. The whole board is scanned on each call because the accept test depends on what was
    // placed before.
    std::vector<int> cells;
    for (int i = 0; i < g.cols * g.rows; ++i)
        if (accept(i % g.cols, i / g.cols)) cells.push_back(i);
    // Returns before any draw, so Below is not called with zero.
    if (cells.empty()) return std::nullopt;
    return cells[static_cast<std::size_t>(rng.Below(static_cast<int>(cells.size())))];
}

// A goal layout: every person on a home, the rest placed at random.
std::optional<Grid> Layout(const GenerateOptions& o, Rng& rng) {
    Grid g(o.cols, o.rows, kFloorNormal, kEmpty);
    // Inside comes first so that the neighbour tests for blocks below may ask about a cell past
    // the right or bottom edge without reading it.
    auto freeCell = [&](int col, int row) {
        return g.Inside(col, row) && g.Floor(col, row) != kFloorNone && g.Occupant(col, row) == kEmpty;
    };
    for (int i = 0; i < o.holes; ++i) {
        auto cell = PickCell(g, rng, [&](int c, int r) { return g.Floor(c, r) == kFloorNormal; });
        if (!cell) return std::nullopt;
        g.floor[*cell] = kFloorNone;
    }
    // A chosen cell stops being normal floor at once, so neither a hole nor an earlier home can be
    // picked again.
    std::vector<int> homes;
    for (int i = 0; i < o.people + o.extraHomes; ++i) {
        auto cell = PickCell(g, rng, [&](int c, int r) { return g.Floor(c, r) == kFloorNormal; });
        if (!cell) return std::nullopt;
        g.floor[*cell] = kFloorHome;
        homes.push_back(*cell);
    }
    // Draws homes without replacement. With 2 people and 1 extra home the draws are from 3 and
    // then from 2, and one home stays open. The list cannot run out because negative extraHomes
    // are refused before a layout is made.
    for (int i = 0; i < o.people; ++i) {
        int pick = rng.Below(static_cast<int>(homes.size()));
        g.occupant[homes[pick]] = kPerson;
        homes.erase(homes.begin() + pick);
    }
    // A block is recorded at its left cell and its second cell gets a marker of its own, which
    // keeps later pieces off both. The floor may be an open home, since freeCell only rules out
    // holes.
    for (int i = 0; i < o.across; ++i) {
        auto cell = PickCell(g, rng, [&](int c, int r) { return freeCell(c, r) && freeCell(c + 1, r); });
        if (!cell) return std::nullopt;
        g.occupant[*cell] = kAcross;
        g.occupant[*cell + 1] = kRightHalf;
    }
    for (int i = 0; i < o.upright; ++i) {
        auto cell = PickCell(g, rng, [&](int c, int r) { return freeCell(c, r) && freeCell(c, r + 1); });
        if (!cell) return std::nullopt;
        g.occupant[*cell] = kUpright;
        g.occupant[*cell + g.cols] = kUpHalf;
    }
    // Obstacles go on normal floor only, so they cannot cover a home left open for a person.
    for (int i = 0; i < o.obstacles; ++i) {
        auto cell = PickCell(g, rng, [&](int c, int r) { return freeCell(c, r) && g.Floor(c, r) == kFloorNormal; });
        if (!cell) return std::nullopt;
        g.occupant[*cell] = kObstacle;
    }
    return g;
}

// Whether the solution slides a block of every kind the options placed.
bool BlocksMoved(const GenerateOptions& o, const PackedBoard& board, const std::vector<Move>& solution) {
    // A kind with no blocks counts as moved from the start, otherwise a level without it could
    // never pass.
    bool across = o.across == 0;
    bool upright = o.upright == 0;
    PackedBoard::State s = board.Start();
    for (const Move& m : solution) {
        // Bits use the same index as the grid cells, and the 1 is widened before the shift because
        // the index may pass 31. The test looks at the state before Apply, when the piece still
        // stands on the cell the move names.
        std::uint64_t bit = std::uint64_t{1} << (m.col + m.row * board.Cols());
        if (s.across & bit) across = true;
        if (s.upright & bit) upright = true;
        s = board.Apply(s, m);
    }
    return across && upright;
}

// How many distances below the farthest a start may lie, and how many
// starts of one distance are measured before the next is tried.
constexpr int kStartDepths = 3;
constexpr int kTriesPerDistance = 8;

// Whether any of the positions puts a piece on a cell without floor.
bool ReachesHoles(const PackedBoard& board, const ReachableSet& set) {
    if (board.HoleMask() == 0) return false;
    for (const PackedBoard::State& s : set.states)
        if (board.Occupied(s) & board.HoleMask()) return true;
    return false;
}

// Whether the measures show what the options ask for.
bool Wanted(const GenerateOptions& o, const LevelStats& st) {
    if (st.shortest < 1 || !st.complete) return false;
    if (o.idea == GenerateOptions::Idea::LeaveHome && !st.leavesHome) return false;
    if (o.idea == GenerateOptions::Idea::BlockFirst && !st.blockFirst) return false;
    if (st.moveSets > 0 && st.solutions > o.maxReorderings * static_cast<double>(st.moveSets)) return false;
    if (o.maxSolutions > 0 && st.solutions > o.maxSolutions) return false;
    if (o.singleMoveSet && (st.moveSets != 1 || st.moveSetsCapped)) return false;
    if (st.decoyFirstMoves < o.minDecoyFirsts) return false;
    return true;
}

// Whether the grid is too like one of the others.
bool TooLike(const Grid& grid, const std::vector<Grid>& others, int nearCells) {
    for (const Grid& other : others) {
        // A negative distance counts as not alike. With nearCells at 2, distances 0, 1 and 2
        // reject the grid and 3 lets it through.
        int d = BoardDistance(grid, other);
        if (d >= 0 && d <= nearCells) return true;
    }
    return false;
}

}  // namespace

std::optional<GenerateOptions::Idea> IdeaNamed(const std::string& name) {
    if (name == "any") return GenerateOptions::Idea::Any;
    if (name == "leave-home") return GenerateOptions::Idea::LeaveHome;
    if (name == "block-first") return GenerateOptions::Idea::BlockFirst;
    return std::nullopt;
}

std::string OptionsFault(const GenerateOptions& o) {
    // Counted in 64 bits: the options may be as large as an int holds.
    const std::int64_t cols = o.cols;
    const std::int64_t rows = o.rows;
    if (cols < 2 || rows < 2) return "the board needs at least 2 columns and 2 rows";
    if (cols * rows > PackedBoard::kMaxCells)
        return "the board may have at most " + std::to_string(PackedBoard::kMaxCells) + " cells";
    if (o.people < 1) return "a level needs at least one person";
    if (o.across < 0 || o.upright < 0 || o.obstacles < 0 || o.holes < 0 || o.extraHomes < 0)
        return "counts cannot be negative";
    const std::int64_t cells = std::int64_t{o.holes} + o.people + o.extraHomes +
                               2 * (std::int64_t{o.across} + o.upright) + o.obstacles;
    if (cells >= cols * rows) return "the pieces, homes and holes do not leave a free cell";
    if (o.minStartHome > o.people) return "more people to start at home than there are";
    if (o.minMoves < 1 || o.maxMoves < o.minMoves) return "the wanted solution length is not a range from 1";
    if (o.count < 1 || o.attempts < 1 || o.pool < 1) return "count, pool and attempts must be at least 1";
    return {};
}

std::string ComposeLevel(const Grid& grid, const std::vector<Move>& solution) {
    // The middle star value rounds half a move up: a solution of 5 gives stars 5/8/10 and limit
    // 15, while one of 3 gives 3/5/6 and the minimum limit of 10.
    int best = static_cast<int>(solution.size());
    std::string text = "SIZE " + std::to_string(grid.cols) + "/" + std::to_string(grid.rows) + "\r\n";
    text += "LIMIT 0/" + std::to_string(std::max(10, 3 * best)) + "\r\n";
    text += "STARS " + std::to_string(best) + "/" + std::to_string(best + (best + 1) / 2) + "/" +
            std::to_string(2 * best) + "\r\n";
    for (const std::string& line : GridLines(grid)) text += line + "\r\n";
    return WithSolution(text, solution);
}

std::vector<Candidate> Generate(const GenerateOptions& o) {
    std::vector<Candidate> found;
    if (!OptionsFault(o).empty()) return found;
    std::vector<Grid> taken = o.avoid;
    Rng rng(o.seed);
    const int wanted = std::max(o.count, o.pool);
    for (int attempt = 0; attempt < o.attempts && static_cast<int>(found.size()) < wanted; ++attempt) {
        auto goal = Layout(o, rng);
        if (!goal) continue;
        auto board = PackedBoard::From(*goal);
        if (!board) continue;
        ReachableSet set = Explore(*board, board->Start(), o.stateLimit);
        // Holes only shape the board: no position of the layout's whole
        // reachable space may put a piece on one.
        if (!set.complete || ReachesHoles(*board, set)) continue;
        // The farthest starts within the wanted range, ties broken at random;
        // when none of them makes a level, the next farthest, down to
        // kStartDepths distances. A start has no piece on a hole and no
        // person at home (unless asked to teach leaving one), and is not won.
        std::vector<std::vector<std::size_t>> byDistance(kStartDepths);
        int farthest = -1;
        // A person may start at home only where the level is to teach leaving one.
        const bool homesAllowed = o.idea == GenerateOptions::Idea::LeaveHome;
        for (std::size_t i = 0; i < set.states.size(); ++i) {
            int d = set.toWin[i];
            if (d < o.minMoves || d > o.maxMoves || d <= farthest - kStartDepths) continue;
            const PackedBoard::State& s = set.states[i];
            if ((board->Occupied(s) & board->HoleMask()) != 0 || board->Won(s)) continue;
            if (!homesAllowed && (s.people & board->HomeMask()) != 0) continue;
            if (std::popcount(s.people & board->HomeMask()) < o.minStartHome) continue;
            if (d > farthest) {
                // Shift the kept distances down by the rise.
                const int rise = farthest < 0 ? kStartDepths : d - farthest;
                for (int k = kStartDepths - 1; k >= 0; --k)
                    byDistance[static_cast<std::size_t>(k)] =
                        k >= rise ? std::move(byDistance[static_cast<std::size_t>(k - rise)]) : std::vector<std::size_t>{};
                farthest = d;
            }
            byDistance[static_cast<std::size_t>(farthest - d)].push_back(i);
        }
        // Try the starts, farthest first, until one moves the blocks it should
        // and shows what is asked for.
        bool kept = false;
        for (std::vector<std::size_t>& best : byDistance) {
            for (int tries = 0; !kept && !best.empty() && tries < kTriesPerDistance;) {
                int pick = rng.Below(static_cast<int>(best.size()));
                Grid start = board->ToGrid(set.states[best[pick]]);
                best.erase(best.begin() + pick);
                auto startBoard = PackedBoard::From(start);
                SolveResult solved = Solve(*startBoard, o.stateLimit);
                if (solved.status != SolveResult::Status::Solved) continue;
                if (o.blocksMustMove && !BlocksMoved(o, *startBoard, solved.moves)) continue;
                ++tries;
                MeasureOptions measuring{.stateLimit = o.stateLimit,
                                         .seed = o.seed + static_cast<std::uint64_t>(attempt),
                                         .randomRuns = 0,
                                         .randomCap = o.randomCap};
                LevelStats stats = Measure(*startBoard, measuring);
                if (!Wanted(o, stats) || TooLike(start, taken, o.nearCells)) continue;
                measuring.randomRuns = o.randomRuns;
                MeasureRandomPlayer(*startBoard, measuring, stats);
                taken.push_back(start);
                found.push_back({start, solved.moves, solved.states, ComposeLevel(start, solved.moves), stats});
                kept = true;
            }
            if (kept) break;
        }
    }
    if (static_cast<int>(found.size()) > o.count) {
        std::vector<std::size_t> order(found.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&found](std::size_t a, std::size_t b) { return found[a].stats.score > found[b].stats.score; });
        order.resize(static_cast<std::size_t>(o.count));
        std::sort(order.begin(), order.end());
        std::vector<Candidate> kept;
        for (std::size_t i : order) kept.push_back(std::move(found[i]));
        found = std::move(kept);
    }
    return found;
}

}  // namespace levels
