/*
 * Holds the board as one list of squares, row after row, and moves pieces by exchanging what the
 * squares carry. SwapPlan works out a move as one or two exchanges and checks them without
 * changing anything; CanSwapMapData only asks it, and SwapMapData carries the plan out. Look-ups
 * by position are bounded by Contains, while look-ups by node and the people counts scan the whole
 * list. A slot in the list may be null, so every reader tests for that.
 */
#include "puzzle/MapManager.h"

#include <string_view>

#include "engine/Log.h"
#include "puzzle/GM.h"
#include "puzzle/rules/LevelTextReader.h"

void MapManager::SetMapData(const std::string& mapText) {
    // The reader fills this object, TipStepList included, so the steps can be logged only after
    // it.
    LevelTextReader(*this).Read(mapText);
    // The developer panel's log lists the solution (nothing without a panel).
    for (const std::string& step : TipStepList) GM::AddTip(step);
}

void MapManager::CopyBoardFrom(const MapManager& other) {
    // Copying onto itself would drop MapData below before it could be read.
    if (&other == this) return;
    maxCols = other.maxCols;
    maxRows = other.maxRows;
    limitType = other.limitType;
    limit = other.limit;
    star1 = other.star1;
    star2 = other.star2;
    star3 = other.star3;
    TipStepList = other.TipStepList;
    mapErrors = other.mapErrors;
    MapData = nullptr;
    if (!other.MapData) return;
    // A new list instead of refilling the old one, so anyone still holding the old list keeps it
    // unchanged.
    MapData = std::make_shared<SquareArray>();
    MapData->reserve(other.MapData->size());
    // Each square is duplicated, so moves on the copy leave the other board alone. Null slots are
    // copied as null because a square's position is its index.
    for (const SquarePtr& square : *other.MapData)
        MapData->push_back(square ? std::make_shared<Square>(*square) : nullptr);
}

bool MapManager::Contains(std::int64_t col, std::int64_t row) const {
    // Columns need their own check: with 6 columns, column 6 of row 0 would otherwise land on the
    // first square of row 1.
    if (!MapData || col < 0 || row < 0 || col >= maxCols || row >= maxRows) return false;
    // With 6 columns, column 2 of row 3 is index 2 + 3 * 6 = 20. The size test covers a list
    // shorter than columns times rows.
    return static_cast<std::size_t>(col + row * std::int64_t{maxCols}) < MapData->size();
}

SquarePtr MapManager::GetData(std::int32_t col, std::int32_t row) const {
    if (!Contains(col, row)) return nullptr;
    return (*MapData)[static_cast<std::size_t>(col + row * std::int64_t{maxCols})];
}

SquarePtr MapManager::GetNeighborData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                      std::int32_t dirY) const {
    // Added in 64 bits so that an extreme direction cannot wrap round into the board; narrowed
    // again only after the check.
    std::int64_t c = std::int64_t{col} + dirX;
    std::int64_t r = std::int64_t{row} + dirY;
    if (!Contains(c, r)) return nullptr;
    return GetData(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
}

SquarePtr MapManager::GetDataByObsItem(const eng::NodeRef& node) const {
    return GetDataByObsItem(node.Get());
}

SquarePtr MapManager::GetDataByObsItem(const eng::Node* node) const {
    // Without the test for a null node, the first square carrying no node would match.
    if (!MapData || !node) return nullptr;
    for (const SquarePtr& square : *MapData) {
        if (square && square->obsItem.Get() == node) return square;
    }
    return nullptr;
}

std::int32_t MapManager::GetInHomeCount() const {
    if (!MapData) return 0;
    std::int32_t count = 0;
    for (const SquarePtr& square : *MapData) {
        if (square && square->obstacle == ObsType::PEOPLE && square->floor == FloorType::HOME) ++count;
    }
    return count;
}

// With a board loaded, LevelManager::CheckWin holds exactly when this equals GetInHomeCount.
std::int32_t MapManager::GetPeopleCount() const {
    if (!MapData) return 0;
    std::int32_t count = 0;
    for (const SquarePtr& square : *MapData) {
        if (square && square->obstacle == ObsType::PEOPLE) ++count;
    }
    return count;
}

std::vector<MapManager::Exchange> MapManager::SwapPlan(std::int32_t col, std::int32_t row,
                                                      std::int32_t targetCol,
                                                      std::int32_t targetRow,
                                                      bool* offBoard) const {
    if (offBoard) *offBoard = false;
    // A start outside the board gives an empty plan but leaves offBoard false, so SwapMapData
    // refuses it without a log line.
    SquarePtr start = GetData(col, row);
    if (!start) return {};

    // Each exchange of the move as (from, to); the leading half comes first.
    std::vector<Exchange> exchanges;
    switch (start->obstacle) {
        case ObsType::PEOPLE:
            // The target's contents are not examined, here or for the blocks, so whether the way
            // is free is for the caller to settle. A target equal to the start is a valid plan
            // that changes nothing.
            exchanges = {{col, row, targetCol, targetRow}};
            break;
        case ObsType::FRIEND2_1:
            // Slides along its row only.
            if (targetCol == col) return {};
            // The half in front moves first. For A B X in columns 2 to 4, moving right by one
            // exchanges 3 with 4, then 2 with 3, and gives X A B; the reverse order would give B X
            // A and split the block.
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
            // The same rule for a block whose second half lies one row below: moving down, the
            // lower half goes first; moving up, the upper half.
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
        // With 6 columns, a two-column block at column 4 cannot go to 5, since its second half
        // would need column 6.
        if (!Contains(e.col, e.row) || !Contains(e.targetCol, e.targetRow)) {
            if (offBoard) *offBoard = true;
            return {};
        }
    }
    return exchanges;
}

bool MapManager::CanSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                std::int32_t targetRow) const {
    return !SwapPlan(col, row, targetCol, targetRow).empty();
}

bool MapManager::SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                             std::int32_t targetRow) {
    bool offBoard = false;
    std::vector<Exchange> exchanges = SwapPlan(col, row, targetCol, targetRow, &offBoard);
    // The plan is complete before the first exchange, so a refused move leaves the board as it
    // was. Only moves off the board are logged.
    if (exchanges.empty()) {
        if (offBoard)
            eng::Log::Error("SwapMapData: move " + std::to_string(col) + "," + std::to_string(row) +
                            "," + std::to_string(targetCol) + "," + std::to_string(targetRow) +
                            " leaves the board");
        return false;
    }
    for (const Exchange& e : exchanges) {
        RealSwapMapData(static_cast<std::int32_t>(e.col), static_cast<std::int32_t>(e.row),
                        static_cast<std::int32_t>(e.targetCol), static_cast<std::int32_t>(e.targetRow));
    }
    return true;
}

void MapManager::RealSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                 std::int32_t targetRow) {
    SquarePtr a = GetData(col, row);
    SquarePtr b = GetData(targetCol, targetRow);
    // A null slot on either side leaves both squares unchanged.
    if (!a || !b) return;
    // Only the obstacle and its node change places; the floor belongs to the square, which is how
    // a person moved onto a HOME square comes to count as home. The node's position on screen is
    // not touched here.
    std::swap(a->obstacle, b->obstacle);
    std::swap(a->obsItem, b->obsItem);
}
