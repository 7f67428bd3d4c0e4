#pragma once
// The rules of the puzzle on a board of cells. A person moves only by
// jumping in a straight line over one or more occupied cells to the first
// empty cell behind them; a friend block slides along its long axis as far
// as free cells allow. Floors are never looked at. These read the board and
// never change it; the game's move service and the level tools both answer
// with them.
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/rules/Board.h"
#include "puzzle/rules/CRData.h"

namespace rules {

// The direction of a swipe by (dx, dy, dz): none for a swipe of 0.01 or
// less, else the larger of x (columns) and y (rows); a tie counts as
// vertical. dz counts only towards the length.
CRData SwipeDir(float dx, float dy, float dz);

// The first empty cell stepping from (col, row) in the direction, or null
// when the step leaves the board first (or there is no direction).
const Cell* FirstEmpty(const BoardView& board, std::int32_t col, std::int32_t row, std::int32_t dirX,
                       std::int32_t dirY);
// Where the person on (col, row) lands jumping in the direction: null when it
// is no person or there is nothing to jump over.
const Cell* JumpTarget(const BoardView& board, std::int32_t col, std::int32_t row, std::int32_t dirX,
                       std::int32_t dirY);
// The anchor positions the friend block anchored on `anchor` can slide to;
// both (0, 0) for anything else.
void FriendRange(const BoardView& board, const Cell& anchor, CRData& min, CRData& max);
// Why the person on (col, row) cannot jump in the direction, as a message
// id: "FullNeighborTip" when the neighbour is occupied, "NoneNeighborTip"
// when it is empty or off the board.
std::string RefusalID(const BoardView& board, std::int32_t col, std::int32_t row, const CRData& dir);

// Unit direction of a move: vertical when the column stays, else horizontal;
// a move onto its own cell gives (0, -1).
CRData MoveDir(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);
// A person's facing for a move, degrees about the vertical axis: up 0,
// right 90, left -90, down or no move 180.
float MoveAngle(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);

// One exchange of two cells' occupants.
struct Exchange {
    std::int64_t col, row, targetCol, targetRow;
};
// The exchanges that apply a decided move, the half on the leading side
// first, so a slide never overwrites its other half. None when the piece
// cannot make the move or a cell of it lies off the board (offBoard tells).
std::vector<Exchange> SwapPlan(const BoardView& board, std::int32_t col, std::int32_t row,
                               std::int32_t targetCol, std::int32_t targetRow, bool* offBoard = nullptr);

// People standing on a home / people on the board.
std::int32_t InHomeCount(const BoardView& board);
std::int32_t PeopleCount(const BoardView& board);

}  // namespace rules
