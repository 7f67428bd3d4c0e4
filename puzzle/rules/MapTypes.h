#pragma once
// The kinds a board cell is made of. Values are the digits of the level text
// and are stored as read, so a cell may hold a value outside these lists.
#include <cstdint>

// The floor of a cell.
enum class FloorType : std::int32_t {
    NONE = 0,    // no floor: the cell gets no scene nodes at all
    NORMAL = 1,  // ordinary floor
    HOME = 2,    // a home: the level is won when every person stands on one
};

// The occupant of a cell.
enum class ObsType : std::int32_t {
    NONE = 0,          // empty
    OBS = 1,           // obstacle; never moves
    PEOPLE = 2,        // a person; moves by jumping
    FRIEND1_2 = 3,     // lower half (the anchor) of a vertical two-cell block
    FRIEND2_1 = 4,     // left half (the anchor) of a horizontal two-cell block
    FRIEND_UP = 5,     // upper half of a FRIEND1_2 block, at the anchor's row + 1
    FRIEND_RIGHT = 6,  // right half of a FRIEND2_1 block, at the anchor's column + 1
};

// The kind of a level's limit.
enum class LIMIT : std::int32_t {
    MOVES = 0,
    TIME = 1,
};
