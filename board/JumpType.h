#pragma once
// The kind of cell a hop starts from or lands on.
#include <cstdint>

enum class JumpType : std::int32_t {
    NORMAL = 0,  // an empty cell, or the mover's own, with a normal floor or none
    HOME = 1,    // an empty cell, or the mover's own, with a home floor
    PEOPLE = 2,  // a cell holding another person
    OBS = 3,     // a cell holding an obstacle
    FRIEND = 4,  // a cell holding either half of a friend block
};
