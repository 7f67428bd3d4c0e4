#pragma once
// A move in flight, from MoveManager.MoveToTarget through the jump animation
// to MoveManager.MoveFinished, and what the rules already know about a
// person's jump when the animation starts.
#include <cstdint>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "puzzle/Square.h"
#include "puzzle/rules/CRData.h"

// The piece on (col, row) - a friend block by its anchor - goes to
// (targetCol, targetRow); revoke marks the undo of an earlier move.
struct MoveParam {
    std::int32_t col = 0;
    std::int32_t row = 0;
    std::int32_t targetCol = 0;
    std::int32_t targetRow = 0;
    bool revoke = false;
};

// The completion of a move's animation, handed the move unchanged.
using MoveEndAction = eng::Callback<void(const MoveParam&)>;

// A person's jump as the move logic found it: the start cell, the unit
// direction of the move, the first cell of the chain of hops (the start's
// neighbour in that direction), the facing to turn to and the start cell's
// position. start or neighbour is none when the jump cannot start.
struct JumpPlan {
    SquarePtr start;
    CRData dir;
    SquarePtr neighbour;
    eng::Vector3 angle;
    eng::Vector3 startPos;
};
