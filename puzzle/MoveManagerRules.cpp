// MoveManager, the rules: the rules library's answers (puzzle/rules/MoveRules.h)
// on the registered board, handed back as its cells.
#include "puzzle/MoveManager.h"

#include "engine/core/Log.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "puzzle/rules/MoveRules.h"
#include "screens/MessageManager.h"

namespace {
// The localised text of a message id; the id itself where no message
// service runs (the level tools).
std::string LookUpMessage(const std::string& id) {
    auto* messages = SC::GetC<MessageManager>();
    return messages ? messages->GetMessage(id, {""}) : id;
}
}  // namespace

// The lookup runs on each call and nothing is cached, so a board set through UseBoard takes effect
// at once. The result is null when no board was given and none is registered, and callers must
// test for that.
MapManager* MoveManager::Map() const {
    return board_ ? board_ : SC::GetC<MapManager>();
}

CRData MoveManager::GetPMoveDir(const eng::Vector3& startPos, const eng::Vector3& endPos) const {
    eng::Vector3 v = endPos - startPos;
    return rules::SwipeDir(v.x, v.y, v.z);
}

SquarePtr MoveManager::GetDirNoneData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                      std::int32_t dirY) const {
    MapManager* map = Map();
    // The rule works on cell data. SquareOf turns its answer into the shared cell the callers
    // hold, and without a board the answer is none.
    return map ? map->SquareOf(rules::FirstEmpty(*map, col, row, dirX, dirY)) : nullptr;
}

SquarePtr MoveManager::GetDirTargetData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                                        std::int32_t dirY) const {
    MapManager* map = Map();
    // CheckMovePeople takes none as a refusal and plays CantMoveToTarget instead of a jump.
    return map ? map->SquareOf(rules::JumpTarget(*map, col, row, dirX, dirY)) : nullptr;
}

void MoveManager::GetFirendCRClamp(const SquarePtr& data, CRData& min, CRData& max) const {
    // Both outputs are written before the early return, so a caller never reads values left over
    // from an earlier block.
    min = CRData(0, 0);
    max = CRData(0, 0);
    MapManager* map = Map();
    if (!map || !data) return;
    rules::FriendRange(*map, *data, min, max);
}

std::string MoveManager::GetCantMoveCauseID(std::int32_t col, std::int32_t row,
                                            const CRData& dir) const {
    MapManager* map = Map();
    SquarePtr cell = map ? map->GetData(col, row) : nullptr;
    // A cell can only come from a board, so passing this test also proves that map is not null for
    // the dereference below.
    if (!cell || !cell->obsItem) return "";
    return rules::RefusalID(*map, col, row, dir);
}

std::string MoveManager::GetCantMoveCause(std::int32_t col, std::int32_t row,
                                          const CRData& dir) const {
    std::string id = GetCantMoveCauseID(col, row, dir);
    // An empty id means there was no refusal to explain, so it must not reach the message lookup.
    if (id.empty()) return "";
    return LookUpMessage(id);
}

CRData MoveManager::GetMoveDir(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                               std::int32_t targetRow) const {
    return rules::MoveDir(col, row, targetCol, targetRow);
}

eng::Vector3 MoveManager::GetMoveAngle(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                       std::int32_t targetRow) const {
    // Only the turn about y is set, which keeps the person upright: a move to the right gives (0,
    // 90, 0).
    return eng::Vector3(0.0f, rules::MoveAngle(col, row, targetCol, targetRow), 0.0f);
}
