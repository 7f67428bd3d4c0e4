#include "tools/levels/Stats.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "tools/levels/Rng.h"
#include "tools/levels/Solver.h"

namespace levels {

namespace {

using State = PackedBoard::State;

// A random 64-bit value for each move (from, to); a set of moves is known by
// the sum of its values, which does not depend on their order.
std::uint64_t MoveValue(int from, int to) {
    // A move has its own seed as long as cells are below 64: 3 to 5 gives 3 * 64 + 5 = 197 plus
    // the constant. The value is therefore the same on each call.
    Rng rng(static_cast<std::uint64_t>(from) * 64 + static_cast<std::uint64_t>(to) + 0x51ed270b27a1ull);
    return rng.Next();
}

// Too many distinct sets at one position stop the count there.
constexpr std::size_t kSetsPerPosition = 4096;
// Nor may all positions of the walk hold more than this many at once.
constexpr std::size_t kSetsHeld = 4'000'000;

// Moves of one game of uniformly random legal moves until the first win;
// `cap` when it takes that long.
std::size_t RandomPlayer(const PackedBoard& board, Rng& rng, std::size_t cap) {
    State s = board.Start();
    std::vector<State> next;
    for (std::size_t played = 1; played <= cap; ++played) {
        next.clear();
        board.ForEachMove(s, [&](int, int, const State& n) { next.push_back(n); });
        // With no move left the game cannot go on, so it counts as given up.
        if (next.empty()) return cap;
        s = next[static_cast<std::size_t>(rng.Below(static_cast<int>(next.size())))];
        if (board.Won(s)) return played;
    }
    return cap;
}

// Manhattan distance from a cell to the nearest cell of a mask; a large
// number when the mask is empty.
int NearestIn(std::uint64_t mask, int cell, int cols) {
    int best = 1 << 20;
    for (; mask != 0; mask &= mask - 1) {
        const int other = std::countr_zero(mask);
        best = std::min(best, std::abs(other % cols - cell % cols) + std::abs(other / cols - cell / cols));
    }
    return best;
}

// Positions a greedy best-first player expands until one of its moves wins:
// it always goes on from the position, among those found and not yet
// expanded, with the fewest people away from a home, the earliest found
// first. `states` holds every position reachable from the start.
std::size_t GreedyExpansions(const PackedBoard& board, const std::vector<State>& states, const StateIndex& index) {
    const std::uint64_t home = board.HomeMask();
    auto away = [&](const State& s) { return static_cast<std::size_t>(std::popcount(s.people & ~home)); };
    std::vector<std::vector<std::uint32_t>> waiting(static_cast<std::size_t>(std::popcount(states[0].people)) + 1);
    std::vector<std::size_t> next(waiting.size(), 0);
    std::vector<char> seen(states.size(), 0);
    seen[0] = 1;
    waiting[away(states[0])].push_back(0);
    std::size_t expanded = 0;
    for (;;) {
        std::size_t bucket = 0;
        while (bucket < waiting.size() && next[bucket] >= waiting[bucket].size()) ++bucket;
        if (bucket == waiting.size()) return expanded;  // no win reachable
        const std::uint32_t i = waiting[bucket][next[bucket]++];
        ++expanded;
        bool won = false;
        board.ForEachMove(states[i], [&](int, int, const State& n) {
            if (won) return;
            const std::int64_t j = index.Find(n);
            if (j < 0 || seen[static_cast<std::size_t>(j)]) return;
            seen[static_cast<std::size_t>(j)] = 1;
            if (board.Won(n)) {
                won = true;
                return;
            }
            waiting[away(n)].push_back(static_cast<std::uint32_t>(j));
        });
        if (won) return expanded;
    }
}

}  // namespace

LevelStats Measure(const PackedBoard& board, const MeasureOptions& options) {
    const std::size_t stateLimit = options.stateLimit;
    LevelStats st;
    st.cols = board.Cols();
    st.rows = board.Rows();
    const State& start = board.Start();
    st.people = std::popcount(start.people);
    st.blocks = std::popcount(start.across) + std::popcount(start.upright);
    st.startHome = std::popcount(start.people & board.HomeMask());
    st.homes = std::popcount(board.HomeMask());
    st.holes = std::popcount(board.HoleMask());

    // Forward from the start, breadth-first; a won position is not walked on.
    std::vector<State> states;
    std::vector<int> from;  // moves from the start
    StateIndex index(states);
    bool added = false;
    index.Insert(start, &added);
    from.push_back(0);
    for (std::size_t at = 0; at < states.size() && st.complete; ++at) {
        if (at > 0 && board.Won(states[at])) continue;
        const State current = states[at];
        board.ForEachMove(current, [&](int, int, const State& n) {
            if (!st.complete) return;
            if (states.size() >= stateLimit) {
                st.complete = false;
                return;
            }
            index.Insert(n, &added);
            if (added) from.push_back(from[at] + 1);
        });
    }
    st.reachable = states.size();
    if (!st.complete || board.Won(start)) return st;

    // Backward from every won position: the moves still needed.
    std::vector<int> toWin(states.size(), -1);
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (board.Won(states[i])) {
            toWin[i] = 0;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const std::uint32_t i = queue[q];
        board.ForEachMove(states[i], [&](int, int, const State& n) {
            std::int64_t j = index.Find(n);
            if (j >= 0 && toWin[j] < 0) {
                toWin[j] = toWin[i] + 1;
                queue.push_back(static_cast<std::uint32_t>(j));
            }
        });
    }
    const int length = toWin[0];
    st.shortest = length;
    if (length < 0) return st;

    // The positions on shortest solutions, layer by layer (states are in the
    // order of their distance from the start).
    auto onPath = [&](std::size_t i) { return toWin[i] >= 0 && from[i] + toWin[i] == length; };
    std::vector<double> ways(states.size(), 0);
    std::vector<char> stayedHome(states.size(), 0);  // reached without taking a person off a home
    std::unordered_map<std::uint32_t, std::vector<std::uint64_t>> sets;
    ways[0] = 1;
    stayedHome[0] = 1;
    sets[0] = {0};
    std::size_t pathPositions = 0;
    std::size_t legalMoves = 0;
    std::vector<std::uint64_t> endSets;
    std::size_t held = 1;  // sets held by the positions still to walk
    bool everyFirstIsSlide = true;
    bool someStayedHome = false;
    double solutions = 0;
    const std::uint64_t home = board.HomeMask();
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!onPath(i)) continue;
        std::vector<std::uint64_t> mine = std::move(sets[static_cast<std::uint32_t>(i)]);
        held -= std::min(held, mine.size());
        sets.erase(static_cast<std::uint32_t>(i));
        if (toWin[i] == 0) {
            solutions += ways[i];
            someStayedHome = someStayedHome || stayedHome[i];
            endSets.insert(endSets.end(), mine.begin(), mine.end());
            continue;
        }
        ++pathPositions;
        const State current = states[i];
        board.ForEachMove(current, [&](int a, int b, const State& n) {
            ++legalMoves;
            if (i == 0) ++st.firstMoves;
            const std::uint64_t fromBit = std::uint64_t{1} << a;
            const std::uint64_t toBit = std::uint64_t{1} << b;
            const bool person = (current.people & fromBit) != 0;
            std::int64_t j = index.Find(n);
            const bool good = j > 0 && onPath(static_cast<std::size_t>(j)) && from[j] == from[i] + 1;
            if (!good) {
                if (person && (toBit & home) && !(fromBit & home)) ++st.decoys;
                if (i == 0 && person) {
                    // Looks like progress: onto a home, or nearer to a free one.
                    const std::uint64_t freeHomes = home & ~current.people;
                    if ((toBit & home) ||
                        NearestIn(freeHomes, b, board.Cols()) < NearestIn(freeHomes, a, board.Cols()))
                        ++st.decoyFirstMoves;
                }
                return;
            }
            if (i == 0) {
                ++st.goodFirstMoves;
                everyFirstIsSlide = everyFirstIsSlide && !person;
            }
            ways[j] += ways[i];
            const bool leaves = person && (fromBit & home) && !(toBit & home);
            if (stayedHome[i] && !leaves) stayedHome[j] = 1;
            std::vector<std::uint64_t>& theirs = sets[static_cast<std::uint32_t>(j)];
            const std::uint64_t value = MoveValue(a, b);
            const std::size_t before = theirs.size();
            for (std::uint64_t v : mine) theirs.push_back(v + value);
            std::sort(theirs.begin(), theirs.end());
            theirs.erase(std::unique(theirs.begin(), theirs.end()), theirs.end());
            const std::size_t room = held >= kSetsHeld ? std::max<std::size_t>(before, 1) : kSetsPerPosition;
            if (theirs.size() > room) {
                theirs.resize(room);
                st.moveSetsCapped = true;
            }
            held += theirs.size() - std::min(before, theirs.size());
        });
    }
    std::sort(endSets.begin(), endSets.end());
    endSets.erase(std::unique(endSets.begin(), endSets.end()), endSets.end());
    st.solutions = solutions;
    st.moveSets = endSets.size();
    st.branching = pathPositions ? static_cast<double>(legalMoves) / static_cast<double>(pathPositions) : 0;
    st.leavesHome = !someStayedHome;
    st.blockFirst = everyFirstIsSlide && st.goodFirstMoves > 0;
    st.greedy = GreedyExpansions(board, states, index);

    if (options.randomRuns > 0) MeasureRandomPlayer(board, options, st);
    return st;
}

// Plays the games with one generator, so they can differ from each other yet repeat for the same
// seed.
void MeasureRandomPlayer(const PackedBoard& board, const MeasureOptions& options, LevelStats& st) {
    Rng rng(options.seed);
    std::vector<std::size_t> runs;
    for (std::size_t r = 0; r < std::max<std::size_t>(1, options.randomRuns); ++r)
        runs.push_back(RandomPlayer(board, rng, options.randomCap));
    // Only the middle element has to be in place: with 51 runs that is index 25.
    std::nth_element(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(runs.size() / 2), runs.end());
    st.randomMedian = runs[runs.size() / 2];
    st.randomCapped = st.randomMedian >= options.randomCap;
    st.score = DifficultyScore(st);
}

double DifficultyScore(const LevelStats& s) {
    if (s.shortest < 0) return 0;
    double score = std::log2(static_cast<double>(std::max<std::size_t>(1, s.randomMedian)));
    score += s.shortest / 4.0;
    score += std::log2(static_cast<double>(std::max<std::size_t>(1, s.greedy)));
    score += std::log2(1.0 + static_cast<double>(s.decoys)) / 2;
    score += std::log2(1.0 + s.decoyFirstMoves) / 2;
    if (s.leavesHome) score += 1.5;
    if (s.blockFirst) score += 1.5;
    if (s.moveSets > 0 && s.solutions > static_cast<double>(s.moveSets))
        score -= std::log2(s.solutions / static_cast<double>(s.moveSets)) / 2;
    if (s.moveSets > 1) score -= std::log2(static_cast<double>(s.moveSets)) / 2;
    return std::round(score * 10) / 10;
}

}  // namespace levels
