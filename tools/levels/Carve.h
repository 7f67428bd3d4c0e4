#pragma once
// Holes carved where no piece ever goes: a floor cell that no position a
// player can reach ever puts a piece on can lose its floor without changing
// a single move (the moves never look at floors), so the board shows only
// the corridors the pieces use.
#include <cstdint>
#include <string>

#include "tools/levels/LevelTypes.h"

namespace levels {

// The ordinary floor cells of the grid that are not in `occupied` (cell
// index col + row × cols). Homes and existing holes are never counted.
std::uint64_t CarvableCells(const Grid& grid, std::uint64_t occupied);

// The level text with the floor digit of those cells' grid tokens turned
// to "0"; every other byte stays as it was. `rows` is the board's height
// (grid lines run from the top row down).
std::string CarvedText(const std::string& text, int rows, std::uint64_t cells, int cols);

}  // namespace levels
