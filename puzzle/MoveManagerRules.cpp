// MoveManager, the rules: they read the board and never change it.
#include "puzzle/MoveManager.h"

#include <cstdlib>
#include <typeinfo>

#include "engine/Log.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "screens/MessageManager.h"

namespace {
// The localised text of a message id; the id itself where no message
// service runs (the level tools).
std::string LookUpMessage(const std::string& id) {
    auto* messages = SC::GetC<MessageManager>();
    return messages ? messages->GetMessage(id, {""}) : id;
}
}  // namespace

MapManager* MoveManager::Map() const {
    return board_ ? board_ : SC::GetC<MapManager>();
}

CRData MoveManager::GetPMoveDir(const eng::Vector3& startPos, const eng::Vector3& endPos) const {
    eng::Vector3 v = endPos - startPos;
    if (!(v.Magnitude() > 0.01f)) return CRData(0, 0);
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? CRData(1, 0) : CRData(-1, 0);
    return v.y > 0 ? CRData(0, 1) : CRData(0, -1);
}

SquarePtr MoveManager::GetDirNoneData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                      std::int32_t dirY) const {
    MapManager* map = Map();
    // Without a direction the walk would never leave its cell.
    if (!map || (dirX == 0 && dirY == 0)) return nullptr;
    // The walk counts its own position, so it ends at the board's edge
    // whatever the cells say about themselves.
    std::int64_t c = std::int64_t{col} + dirX;
    std::int64_t r = std::int64_t{row} + dirY;
    for (;; c += dirX, r += dirY) {
        if (c < 0 || r < 0 || c >= map->maxCols || r >= map->maxRows) return nullptr;
        SquarePtr cell = map->GetData(static_cast<std::int32_t>(c), static_cast<std::int32_t>(r));
        if (!cell || cell->obstacle == ObsType::NONE) return cell;
    }
}

SquarePtr MoveManager::GetDirTargetData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                        std::int32_t dirY) const {
    MapManager* map = Map();
    if (!map) return nullptr;
    SquarePtr empty = GetDirNoneData(col, row, dirX, dirY);
    if (!empty) return nullptr;
    SquarePtr start = map->GetData(col, row);
    if (!start || start->obstacle != ObsType::PEOPLE) return nullptr;
    // At least one occupied cell must be jumped.
    std::int64_t dc = std::int64_t{empty->col} - col;
    std::int64_t dr = std::int64_t{empty->row} - row;
    if (std::llabs(dc) > 1 || std::llabs(dr) > 1) return empty;
    return nullptr;
}

void MoveManager::GetFirendCRClamp(const SquarePtr& data, CRData& min, CRData& max) const {
    min = CRData(0, 0);
    max = CRData(0, 0);
    MapManager* map = Map();
    if (!map || !data) return;
    const bool horizontal = data->obstacle == ObsType::FRIEND2_1;
    if (!horizontal && data->obstacle != ObsType::FRIEND1_2) return;

    // Positions along the block's axis: columns of its row, or rows of its
    // column. Floors are not looked at.
    const std::int32_t start = horizontal ? data->col : data->row;
    const std::int32_t length = horizontal ? map->maxCols : map->maxRows;
    auto cellAt = [&](std::int64_t p) {
        auto at = static_cast<std::int32_t>(p);
        return horizontal ? map->GetData(at, data->row) : map->GetData(data->col, at);
    };
    auto place = [&](std::int64_t p) {
        auto at = static_cast<std::int32_t>(p);
        return horizontal ? CRData(at, data->row) : CRData(data->col, at);
    };

    // Forwards the block stops two short of the first occupied cell past
    // its other half, or of the board's end.
    std::int64_t last = std::int64_t{length} - 2;
    for (std::int64_t p = std::int64_t{start} + 2; p < length; ++p) {
        SquarePtr cell = cellAt(p);
        if (cell && cell->obstacle != ObsType::NONE) {
            last = p - 2;
            break;
        }
    }
    // Backwards it runs over every empty cell.
    std::int64_t first = start;
    for (SquarePtr cell = cellAt(first - 1); cell && cell->obstacle == ObsType::NONE;
         cell = cellAt(first - 1))
        --first;

    min = place(first);
    max = place(last);
}

std::string MoveManager::GetCantMoveCauseID(std::int32_t col, std::int32_t row,
                                            const CRData& dir) const {
    MapManager* map = Map();
    SquarePtr cell = map ? map->GetData(col, row) : nullptr;
    if (!cell || !cell->obsItem) return "";
    SquarePtr neighbor = map->GetNeighborData(col, row, dir.col, dir.row);
    if (neighbor && neighbor->obstacle != ObsType::NONE) return "FullNeighborTip";
    return "NoneNeighborTip";
}

std::string MoveManager::GetCantMoveCause(std::int32_t col, std::int32_t row,
                                          const CRData& dir) const {
    std::string id = GetCantMoveCauseID(col, row, dir);
    if (id.empty()) return "";
    return LookUpMessage(id);
}

CRData MoveManager::GetMoveDir(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                               std::int32_t targetRow) const {
    if (col == targetCol) return targetRow > row ? CRData(0, 1) : CRData(0, -1);
    return targetCol > col ? CRData(1, 0) : CRData(-1, 0);
}

eng::Vector3 MoveManager::GetMoveAngle(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                       std::int32_t targetRow) const {
    CRData dir = GetMoveDir(col, row, targetCol, targetRow);
    float angle = 180.0f;
    if (dir.row > 0) angle = 0.0f;
    else if (dir.col > 0) angle = 90.0f;
    else if (dir.col < 0) angle = -90.0f;
    return eng::Vector3(0.0f, angle, 0.0f);
}
