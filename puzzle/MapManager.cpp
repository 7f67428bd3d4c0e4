/*
 * Keeps the board's cells: builds them from a level text, finds them by position or by node, and
 * applies moves. A move is decided by rules::SwapPlan, which reads the cells back through CellAt,
 * and is then carried out as a series of RealSwapMapData exchanges. Position look-ups pass through
 * Contains, so coordinates off the board give none instead of a bad index.
 */
#include "puzzle/MapManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "puzzle/GM.h"
#include "puzzle/rules/LevelTextReader.h"
#include "puzzle/rules/MoveRules.h"

void MapManager::SetMapData(const std::string& mapText) {
    rules::Level level;
    // A text without a limit or star line keeps the values of the last one.
    static_cast<rules::LevelHeader&>(level) = *this;
    LevelTextReader(level).Read(mapText);
    // The old array is let go, not emptied, so whoever still shares it keeps the earlier cells. A
    // text that yields no board leaves MapData null.
    MapData = nullptr;
    if (level.hasBoard) {
        MapData = std::make_shared<SquareArray>();
        MapData->reserve(level.cells.size());
        for (const rules::Cell& cell : level.cells) {
            auto square = std::make_shared<Square>();
            // Fills only the rules part of the square; its node references are set later, when the
            // scene nodes arrive.
            static_cast<rules::Cell&>(*square) = cell;
            MapData->push_back(std::move(square));
        }
    }
    static_cast<rules::LevelHeader&>(*this) = std::move(static_cast<rules::LevelHeader&>(level));
    // The developer panel's log lists the solution (nothing without a panel).
    for (const std::string& step : TipStepList) GM::AddTip(step);
}

void MapManager::CopyBoardFrom(const MapManager& other) {
    // Copying onto itself would drop MapData below before its cells could be copied.
    if (&other == this) return;
    static_cast<rules::LevelHeader&>(*this) = other;
    MapData = nullptr;
    if (!other.MapData) return;
    MapData = std::make_shared<SquareArray>();
    MapData->reserve(other.MapData->size());
    for (const SquarePtr& square : *other.MapData)
        MapData->push_back(square ? std::make_shared<Square>(*square) : nullptr);
}

bool MapManager::Contains(std::int64_t col, std::int64_t row) const {
    // The column needs its own check: on a board 5 wide, (5, 0) would give element 5, which is
    // really cell (0, 1).
    if (!MapData || col < 0 || row < 0 || col >= maxCols || row >= maxRows) return false;
    return static_cast<std::size_t>(col + row * std::int64_t{maxCols}) < MapData->size();
}

SquarePtr MapManager::GetData(std::int32_t col, std::int32_t row) const {
    if (!Contains(col, row)) return nullptr;
    return (*MapData)[static_cast<std::size_t>(col + row * std::int64_t{maxCols})];
}

const rules::Cell* MapManager::CellAt(std::int64_t col, std::int64_t row) const {
    if (!Contains(col, row)) return nullptr;
    // The raw pointer does not keep the cell alive; use SquareOf to get shared ownership before
    // the board can be replaced.
    return (*MapData)[static_cast<std::size_t>(col + row * std::int64_t{maxCols})].get();
}

SquarePtr MapManager::SquareOf(const rules::Cell* cell) const {
    if (!cell || !MapData) return nullptr;
    // Tries the slot named by the cell's own coordinates first and compares addresses, so a cell
    // of another board with equal coordinates is not mistaken for this one. The full scan covers a
    // cell whose coordinates do not match its slot.
    SquarePtr at = GetData(cell->col, cell->row);
    if (at.get() == cell) return at;
    for (const SquarePtr& square : *MapData)
        if (square.get() == cell) return square;
    return nullptr;
}

SquarePtr MapManager::GetNeighborData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                      std::int32_t dirY) const {
    // Added in 64 bits and checked before narrowing, so extreme arguments cannot wrap round onto
    // the board.
    std::int64_t c = std::int64_t{col} + dirX;
    std::int64_t r = std::int64_t{row} + dirY;
    if (!Contains(c, r)) return nullptr;
    return GetData(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
}

SquarePtr MapManager::GetDataByObsItem(const eng::NodeRef& node) const {
    return GetDataByObsItem(node.Get());
}

SquarePtr MapManager::GetDataByObsItem(const eng::Node* node) const {
    if (!MapData || !node) return nullptr;
    for (const SquarePtr& square : *MapData) {
        // Both halves of a friend block hold the same node, and the anchor has the lower index: at
        // (2, 1) on a board 5 wide it is element 7, with its other half at 8 (to the right) or 12
        // (above).
        if (square && square->obsItem.Get() == node) return square;
    }
    return nullptr;
}

std::int32_t MapManager::GetInHomeCount() const { return rules::InHomeCount(*this); }

std::int32_t MapManager::GetPeopleCount() const { return rules::PeopleCount(*this); }

bool MapManager::CanSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                std::int32_t targetRow) const {
    return !rules::SwapPlan(*this, col, row, targetCol, targetRow).empty();
}

bool MapManager::SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                             std::int32_t targetRow) {
    bool offBoard = false;
    std::vector<rules::Exchange> exchanges = rules::SwapPlan(*this, col, row, targetCol, targetRow, &offBoard);
    // An empty plan means nothing may change; only a move leaving the board is logged.
    if (exchanges.empty()) {
        if (offBoard)
            eng::Log::Error("SwapMapData: move " + std::to_string(col) + "," + std::to_string(row) +
                            "," + std::to_string(targetCol) + "," + std::to_string(targetRow) +
                            " leaves the board");
        return false;
    }
    // Keep the plan's order. A block on columns 2 and 3 sliding right must exchange 3 with 4, then
    // 2 with 3; the other way round, the anchor would end up on 4 and its companion on 2.
    for (const rules::Exchange& e : exchanges) {
        RealSwapMapData(static_cast<std::int32_t>(e.col), static_cast<std::int32_t>(e.row),
                        static_cast<std::int32_t>(e.targetCol), static_cast<std::int32_t>(e.targetRow));
    }
    return true;
}

void MapManager::RealSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                 std::int32_t targetRow) {
    SquarePtr a = GetData(col, row);
    SquarePtr b = GetData(targetCol, targetRow);
    if (!a || !b) return;
    // Occupant and node must travel together, or GetDataByObsItem would find the wrong cell. The
    // node itself is not moved in the scene here.
    std::swap(a->obstacle, b->obstacle);
    std::swap(a->obsItem, b->obsItem);
}
