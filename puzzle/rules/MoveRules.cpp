#include "puzzle/rules/MoveRules.h"

#include <cmath>
#include <cstdlib>

namespace rules {

CRData SwipeDir(float dx, float dy, float dz) {
    if (!(std::sqrt(dx * dx + dy * dy + dz * dz) > 0.01f)) return CRData(0, 0);
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? CRData(1, 0) : CRData(-1, 0);
    return dy > 0 ? CRData(0, 1) : CRData(0, -1);
}

const Cell* FirstEmpty(const BoardView& board, std::int32_t col, std::int32_t row, std::int32_t dirX,
                       std::int32_t dirY) {
    // Without a direction the walk would never leave its cell.
    if (dirX == 0 && dirY == 0) return nullptr;
    // The walk counts its own position, so it ends at the board's edge
    // whatever the cells say about themselves.
    std::int64_t c = std::int64_t{col} + dirX;
    std::int64_t r = std::int64_t{row} + dirY;
    for (;; c += dirX, r += dirY) {
        if (c < 0 || r < 0 || c >= board.Cols() || r >= board.Rows()) return nullptr;
        const Cell* cell = board.CellAt(c, r);
        if (!cell || cell->obstacle == ObsType::NONE) return cell;
    }
}

const Cell* JumpTarget(const BoardView& board, std::int32_t col, std::int32_t row, std::int32_t dirX,
                       std::int32_t dirY) {
    const Cell* empty = FirstEmpty(board, col, row, dirX, dirY);
    if (!empty) return nullptr;
    const Cell* start = board.CellAt(col, row);
    if (!start || start->obstacle != ObsType::PEOPLE) return nullptr;
    // At least one occupied cell must be jumped.
    std::int64_t dc = std::int64_t{empty->col} - col;
    std::int64_t dr = std::int64_t{empty->row} - row;
    if (std::llabs(dc) > 1 || std::llabs(dr) > 1) return empty;
    return nullptr;
}

void FriendRange(const BoardView& board, const Cell& anchor, CRData& min, CRData& max) {
    min = CRData(0, 0);
    max = CRData(0, 0);
    const bool horizontal = anchor.obstacle == ObsType::FRIEND2_1;
    if (!horizontal && anchor.obstacle != ObsType::FRIEND1_2) return;

    // Positions along the block's axis: columns of its row, or rows of its
    // column.
    const std::int32_t start = horizontal ? anchor.col : anchor.row;
    const std::int32_t length = horizontal ? board.Cols() : board.Rows();
    auto cellAt = [&](std::int64_t p) {
        return horizontal ? board.CellAt(p, anchor.row) : board.CellAt(anchor.col, p);
    };
    auto place = [&](std::int64_t p) {
        auto at = static_cast<std::int32_t>(p);
        return horizontal ? CRData(at, anchor.row) : CRData(anchor.col, at);
    };

    // Forwards the block stops two short of the first occupied cell past
    // its other half, or of the board's end.
    std::int64_t last = std::int64_t{length} - 2;
    for (std::int64_t p = std::int64_t{start} + 2; p < length; ++p) {
        const Cell* cell = cellAt(p);
        if (cell && cell->obstacle != ObsType::NONE) {
            last = p - 2;
            break;
        }
    }
    // Backwards it runs over every empty cell.
    std::int64_t first = start;
    for (const Cell* cell = cellAt(first - 1); cell && cell->obstacle == ObsType::NONE; cell = cellAt(first - 1))
        --first;

    min = place(first);
    max = place(last);
}

std::string RefusalID(const BoardView& board, std::int32_t col, std::int32_t row, const CRData& dir) {
    const Cell* neighbor = board.CellAt(std::int64_t{col} + dir.col, std::int64_t{row} + dir.row);
    if (neighbor && neighbor->obstacle != ObsType::NONE) return "FullNeighborTip";
    return "NoneNeighborTip";
}

CRData MoveDir(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow) {
    if (col == targetCol) return targetRow > row ? CRData(0, 1) : CRData(0, -1);
    return targetCol > col ? CRData(1, 0) : CRData(-1, 0);
}

float MoveAngle(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow) {
    CRData dir = MoveDir(col, row, targetCol, targetRow);
    if (dir.row > 0) return 0.0f;
    if (dir.col > 0) return 90.0f;
    if (dir.col < 0) return -90.0f;
    return 180.0f;
}

std::vector<Exchange> SwapPlan(const BoardView& board, std::int32_t col, std::int32_t row,
                               std::int32_t targetCol, std::int32_t targetRow, bool* offBoard) {
    if (offBoard) *offBoard = false;
    const Cell* start = board.CellAt(col, row);
    if (!start) return {};

    // Each exchange of the move as (from, to); the leading half comes first.
    std::vector<Exchange> exchanges;
    switch (start->obstacle) {
        case ObsType::PEOPLE:
            exchanges = {{col, row, targetCol, targetRow}};
            break;
        case ObsType::FRIEND2_1:
            // Slides along its row only.
            if (targetCol == col) return {};
            if (targetCol > col)
                exchanges = {{std::int64_t{col} + 1, row, std::int64_t{targetCol} + 1, row},
                             {col, row, targetCol, row}};
            else
                exchanges = {{col, row, targetCol, row},
                             {std::int64_t{col} + 1, row, std::int64_t{targetCol} + 1, row}};
            break;
        case ObsType::FRIEND1_2:
            // Slides along its column only.
            if (targetRow == row) return {};
            if (targetRow > row)
                exchanges = {{col, std::int64_t{row} + 1, col, std::int64_t{targetRow} + 1},
                             {col, row, col, targetRow}};
            else
                exchanges = {{col, row, col, targetRow},
                             {col, std::int64_t{row} + 1, col, std::int64_t{targetRow} + 1}};
            break;
        default:
            return {};
    }
    // A move reaching off the board would tear a block apart: refuse it whole.
    for (const Exchange& e : exchanges) {
        if (!board.CellAt(e.col, e.row) || !board.CellAt(e.targetCol, e.targetRow)) {
            if (offBoard) *offBoard = true;
            return {};
        }
    }
    return exchanges;
}

namespace {
template <class Counted>
std::int32_t Count(const BoardView& board, Counted counted) {
    std::int32_t count = 0;
    for (std::int32_t row = 0; row < board.Rows(); ++row)
        for (std::int32_t col = 0; col < board.Cols(); ++col)
            if (const Cell* cell = board.CellAt(col, row); cell && counted(*cell)) ++count;
    return count;
}
}  // namespace

std::int32_t InHomeCount(const BoardView& board) {
    return Count(board, [](const Cell& c) { return c.obstacle == ObsType::PEOPLE && c.floor == FloorType::HOME; });
}

std::int32_t PeopleCount(const BoardView& board) {
    return Count(board, [](const Cell& c) { return c.obstacle == ObsType::PEOPLE; });
}

}  // namespace rules
