#pragma once
// One board cell. Cells are shared by reference (SquarePtr).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Node.h"
#include "puzzle/rules/MapTypes.h"

class Square {
public:
    std::int32_t col = 0;  // 0 = leftmost
    std::int32_t row = 0;  // 0 = bottom row, nearest the viewer
    FloorType floor = FloorType::NORMAL;
    // The floor's node; only home floors get one.
    eng::NodeRef floorItem;
    ObsType obstacle = ObsType::NONE;
    // The occupant's node; both cells of a friend block hold the same node.
    eng::NodeRef obsItem;
};

using SquarePtr = std::shared_ptr<Square>;
using SquareArray = std::vector<SquarePtr>;
