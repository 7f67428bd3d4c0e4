#pragma once
// Candidate levels from a seed. A generator round lays out a board with every
// person already at home, walks every position reachable from there (moves
// can always be taken back) and starts the level from a position as far from
// any win as the wanted solution length allows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levels/LevelTypes.h"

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
    int pool = 1;        // candidates made; the `count` with the most solver positions are kept
    int attempts = 500;  // layouts tried at most
    bool blocksMustMove = true;  // the solution moves a block of each kind placed
    std::size_t stateLimit = 3'000'000;  // positions a layout may have
};

// Empty when the options can make a level; otherwise what is wrong.
std::string OptionsFault(const GenerateOptions& options);

struct Candidate {
    Grid grid;                // the starting position
    std::vector<Move> solution;
    std::size_t states = 0;   // positions the solver saw
    std::string text;         // the level file, solution included
};

// Up to options.count candidates, each of a different layout: of the first
// options.pool found, those whose solver saw the most positions (the ones
// with the most ways to go wrong), in the order they were found. The stored
// solution of a candidate never puts a piece on a cell without floor.
std::vector<Candidate> Generate(const GenerateOptions& options);

// A level file for a grid and its solution: the step lines, "SIZE", "LIMIT"
// (moves, three times the solution but at least 10), "STARS" (the solution,
// one and a half times it, twice it) and the grid lines, every line ending in
// CR LF.
std::string ComposeLevel(const Grid& grid, const std::vector<Move>& solution);

}  // namespace levels
