#pragma once
// Measures of how hard a level is as a player meets it, and the one
// difficulty score made from them (docs/levels.md, "Measures").
#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/levels/PackedBoard.h"

namespace levels {

struct LevelStats {
    int cols = 0;
    int rows = 0;
    int people = 0;
    int blocks = 0;
    int homes = 0;
    int holes = 0;            // cells without floor
    // Everything below is measured on the positions a player can reach: the
    // game stops at a win, so nothing is walked on from a won position.
    bool complete = true;     // false when the position limit cut the walk short
    int shortest = -1;        // moves of a shortest solution; -1 when there is none
    std::size_t reachable = 0;
    double solutions = 0;     // shortest solutions
    std::size_t moveSets = 0; // of which distinct sets of moves (reorderings count once)
    bool moveSetsCapped = false;  // too many to count: moveSets is a lower bound
    double branching = 0;     // legal moves per position along shortest solutions, on average
    int firstMoves = 0;       // legal moves from the start
    int goodFirstMoves = 0;   // of which begin a shortest solution
    std::size_t decoys = 0;   // moves bringing a person home from a position on a shortest
                              // solution that lead off every shortest solution
    int decoyFirstMoves = 0;  // first moves off every shortest solution that look like progress:
                              // a person lands on a home or nearer to a free one
    std::size_t greedy = 0;   // positions a greedy best-first player expands before a win,
                              // guided by the people not yet home
    int startHome = 0;        // people standing on a home at the start
    bool leavesHome = false;  // every shortest solution takes a person off a home
    bool blockFirst = false;  // every shortest solution slides a block before its first jump
    std::size_t randomMedian = 0;  // median moves of a random player (fixed seed)
    bool randomCapped = false;     // the median game was given up
    double score = 0;
};

inline constexpr std::size_t kRandomRuns = 51;
inline constexpr std::size_t kRandomCap = 1'000'000;

// How the measures are taken. The random player plays `randomRuns` games
// from `seed` on, each given up after `randomCap` moves.
struct MeasureOptions {
    std::size_t stateLimit = 20'000'000;
    std::uint64_t seed = 1;
    std::size_t randomRuns = kRandomRuns;
    std::size_t randomCap = kRandomCap;
};

// The measures of a board from its start; the random player's only when
// options.randomRuns is above 0.
LevelStats Measure(const PackedBoard& board, const MeasureOptions& options = {});
// Plays the random player's games and sets the median and the score.
void MeasureRandomPlayer(const PackedBoard& board, const MeasureOptions& options, LevelStats& stats);

// The difficulty score of the measures (see docs/levels.md).
double DifficultyScore(const LevelStats& s);

}  // namespace levels
