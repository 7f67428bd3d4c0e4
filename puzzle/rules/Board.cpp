/*
 * Finds cells in the row-by-row list and applies the exchanges that SwapPlan decides on.
 */
#include "puzzle/rules/Board.h"

#include <utility>

#include "puzzle/rules/MoveRules.h"

namespace rules {

const Cell* LevelBoard::CellAt(std::int64_t col, std::int64_t row) const {
    // The 64-bit parameters are compared before any narrowing, so a far-off place gives null
    // instead of wrapping onto a real cell.
    if (col < 0 || row < 0 || col >= level_.maxCols || row >= level_.maxRows) return nullptr;
    // With 5 columns, (2,3) is index 2 + 3 * 5 = 17.
    auto index = static_cast<std::size_t>(col + row * std::int64_t{level_.maxCols});
    return index < level_.cells.size() ? &level_.cells[index] : nullptr;
}

bool LevelBoard::SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                             std::int32_t targetRow) {
    std::vector<Exchange> plan = SwapPlan(*this, col, row, targetCol, targetRow);
    // The plan is complete before the first swap; only occupants change cells, floors stay.
    for (const Exchange& e : plan) {
        Cell* a = MutableAt(e.col, e.row);
        Cell* b = MutableAt(e.targetCol, e.targetRow);
        std::swap(a->obstacle, b->obstacle);
    }
    return !plan.empty();
}

}  // namespace rules
