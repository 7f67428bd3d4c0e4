#pragma once
// Boards turned and mirrored: the generator keeps a new level apart from
// every other level under the eight ways a square grid can be laid down.
#include <vector>

#include "tools/levels/LevelTypes.h"

namespace levels {

// The grid turned a quarter `turns` times clockwise, then mirrored left to
// right when `mirror` is set. Friend blocks stay whole: a turned horizontal
// block becomes a vertical one, anchored on its lower half.
Grid Transformed(const Grid& grid, int turns, bool mirror);

// The fewest cells (floor or occupant) in which `a`, laid down in any of the
// eight ways, differs from `b`; -1 when no way gives b's size. 0 means the
// same board turned or mirrored.
int BoardDistance(const Grid& a, const Grid& b);

}  // namespace levels
