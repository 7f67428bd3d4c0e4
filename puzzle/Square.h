#pragma once
// One board cell with its scene nodes. Cells are shared by reference
// (SquarePtr). Where the cell is, its floor and its occupant are the rules'
// cell (rules::Cell: col, row, floor, obstacle); the nodes travel with the
// occupant when a move is applied.
#include <memory>
#include <vector>

#include "engine/scene/Node.h"
#include "puzzle/rules/Board.h"

class Square : public rules::Cell {
public:
    // The floor's node; only home floors get one.
    eng::NodeRef floorItem;
    // The occupant's node; both cells of a friend block hold the same node.
    eng::NodeRef obsItem;
};

using SquarePtr = std::shared_ptr<Square>;
using SquareArray = std::vector<SquarePtr>;
