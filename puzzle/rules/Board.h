#pragma once
// The board as the rules see it: cells with a floor and an occupant, and no
// scene nodes. The game's board service and the level tools' boards both
// answer this; every rule is written once against it (MoveRules.h).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/rules/CRData.h"
#include "puzzle/rules/MapTypes.h"

namespace rules {

// One cell: where it is, its floor (fixed for the life of the board) and its
// occupant.
struct Cell {
    std::int32_t col = 0;  // 0 = leftmost
    std::int32_t row = 0;  // 0 = bottom row, nearest the viewer
    FloorType floor = FloorType::NORMAL;
    ObsType obstacle = ObsType::NONE;
};

// What the rules read: the size and the cell at a place.
class BoardView {
public:
    virtual ~BoardView() = default;
    virtual std::int32_t Cols() const = 0;
    virtual std::int32_t Rows() const = 0;
    // The cell at (col, row); null outside the board.
    virtual const Cell* CellAt(std::int64_t col, std::int64_t row) const = 0;
};

// What a level text says besides its cells.
struct LevelHeader {
    std::int32_t maxCols = 0;
    std::int32_t maxRows = 0;
    LIMIT limitType = LIMIT::MOVES;
    std::int32_t limit = 0;
    std::int32_t star1 = 0;
    std::int32_t star2 = 0;
    std::int32_t star3 = 0;
    // The stored solution, one "col,row,targetCol,targetRow" entry per move.
    std::vector<std::string> TipStepList;
    // What was wrong with the level text, one line each, in text order
    // ("level line 3: token \"1\" is shorter than two characters"). Empty
    // for a well-formed level. Each line was also written to the error log.
    std::vector<std::string> mapErrors;
};

// A level as its text gives it, with cells of its own.
struct Level : LevelHeader {
    // Row by row from the bottom row, left to right; empty without a board.
    std::vector<Cell> cells;
    // Whether a size line made a board (a 0 x 0 board is a board too).
    bool hasBoard = false;
};

// A level that moves are applied to: the board of the level tools.
class LevelBoard : public BoardView {
public:
    LevelBoard() = default;
    explicit LevelBoard(Level level) : level_(std::move(level)) {}

    const Level& level() const { return level_; }
    std::int32_t Cols() const override { return level_.maxCols; }
    std::int32_t Rows() const override { return level_.maxRows; }
    const Cell* CellAt(std::int64_t col, std::int64_t row) const override;
    // Applies a decided move (SwapPlan); false when the plan refuses it.
    bool SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);

private:
    Cell* MutableAt(std::int64_t col, std::int64_t row) { return const_cast<Cell*>(CellAt(col, row)); }
    Level level_;
};

}  // namespace rules
