#pragma once
// Candidate levels from a seed. A generator round lays out a board with every
// person already at home, walks every position reachable from there (moves
// can always be taken back) and starts the level from a position as far from
// any win as the wanted solution length allows.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelTypes.h"
#include "tools/levels/Stats.h"

namespace levels {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int cols = 5;
    int rows = 6;
    int people = 2;
    int across = 0;      // horizontal friend blocks
    int upright = 0;     // vertical friend blocks
    int obstacles = 3;
    int holes = 0;       // cells without floor
    int extraHomes = 0;  // homes beyond one per person
    int minMoves = 2;    // wanted shortest solution, inclusive range
    int maxMoves = 1000;
    int count = 1;       // levels wanted
    int pool = 1;        // candidates made; the `count` with the highest difficulty score are kept
    int attempts = 500;  // layouts tried at most
    bool blocksMustMove = true;  // the solution moves a block of each kind placed
    std::size_t stateLimit = 3'000'000;  // positions a layout may have
    // The idea every shortest solution must need.
    enum class Idea { Any, LeaveHome, BlockFirst };
    Idea idea = Idea::Any;
    // At most this many shortest solutions per distinct set of moves: more
    // means the level is a few tasks whose moves can be taken in any order.
    double maxReorderings = 8;
    // Tighter plans: at most this many shortest solutions (0: any number),
    // a single distinct set of moves, at least this many decoy first moves.
    double maxSolutions = 0;
    bool singleMoveSet = false;
    int minDecoyFirsts = 0;
    // At least this many people start on a home (with the idea leave-home:
    // a swap, where people at home must make way for the others).
    int minStartHome = 0;
    // Levels a candidate must stay apart from (and every candidate from the
    // others): not the same board turned or mirrored, and differing from it
    // in more than `nearCells` cells when of the same size.
    std::vector<Grid> avoid = {};
    int nearCells = 2;
    // The random player's games while ranking (cheaper than `stats`).
    std::size_t randomRuns = 21;
    std::size_t randomCap = 200'000;
};

// The idea named on the command line ("leave-home", "block-first", "any").
std::optional<GenerateOptions::Idea> IdeaNamed(const std::string& name);

// Empty when the options can make a level; otherwise what is wrong.
std::string OptionsFault(const GenerateOptions& options);

struct Candidate {
    Grid grid;                // the starting position
    std::vector<Move> solution;
    std::size_t states = 0;   // positions the solver saw
    std::string text;         // the level file, solution included
    LevelStats stats;         // its measures and difficulty score
};

// Up to options.count candidates, each of a different layout: of the first
// options.pool found, those with the highest difficulty score, in the order
// they were found. A candidate's reachable positions never put a piece on a
// cell without floor; its shortest solutions are not mostly reorderings; it
// needs the idea asked for; it is no turned, mirrored or near copy of a
// level to avoid or of another candidate.
std::vector<Candidate> Generate(const GenerateOptions& options);

// A level file for a grid and its solution: the step lines, "SIZE", "LIMIT"
// (moves, three times the solution but at least 10), "STARS" (the solution,
// one and a half times it, twice it) and the grid lines, every line ending in
// CR LF.
std::string ComposeLevel(const Grid& grid, const std::vector<Move>& solution);

}  // namespace levels
