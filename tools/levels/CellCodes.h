#pragma once
// The floor and occupant kinds of the board as plain integers (the digits of
// a level text), for the tools' packed boards and grids.
#include "puzzle/rules/MapTypes.h"

namespace levels {

inline constexpr int kFloorNone = static_cast<int>(FloorType::NONE);
inline constexpr int kFloorNormal = static_cast<int>(FloorType::NORMAL);
inline constexpr int kFloorHome = static_cast<int>(FloorType::HOME);

inline constexpr int kEmpty = static_cast<int>(ObsType::NONE);
inline constexpr int kObstacle = static_cast<int>(ObsType::OBS);
inline constexpr int kPerson = static_cast<int>(ObsType::PEOPLE);
inline constexpr int kUpright = static_cast<int>(ObsType::FRIEND1_2);     // vertical block's anchor
inline constexpr int kAcross = static_cast<int>(ObsType::FRIEND2_1);      // horizontal block's anchor
inline constexpr int kUpHalf = static_cast<int>(ObsType::FRIEND_UP);      // its upper half
inline constexpr int kRightHalf = static_cast<int>(ObsType::FRIEND_RIGHT); // its right half

}  // namespace levels
