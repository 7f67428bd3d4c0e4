// MoveManager, move execution: a decided move runs under the input and
// button locks, is animated, then changes the board, the records and the
// counters of the level.
#include "puzzle/MoveManager.h"

#include <algorithm>
#include <cmath>

#include "board/AnimationManager.h"
#include "board/ControlManager.h"
#include "engine/core/Log.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/SmallManager.h"
#include "puzzle/UIManager.h"
#include "screens/GuideManager.h"

namespace {
// A block's slide to its new cell, and back when a hint forbids the move.
constexpr float kFriendSlideTime = 0.2f;
constexpr float kFriendRefusedTime = 0.3f;
// A finger travel of this length or less is no drag.
constexpr float kMinDrag = 0.01f;

// The nearest whole number, an exact half going to the even one; clamped
// to what a cell offset can be.
std::int64_t RoundHalfEven(float value) {
    if (!std::isfinite(value)) return 0;
    double v = std::clamp<double>(value, -1e9, 1e9);
    double low = std::floor(v);
    double rest = v - low;
    auto result = static_cast<std::int64_t>(low);
    if (rest > 0.5 || (rest == 0.5 && (result % 2 != 0))) ++result;
    return result;
}

bool IsFriendAnchor(ObsType obstacle) {
    return obstacle == ObsType::FRIEND1_2 || obstacle == ObsType::FRIEND2_1;
}

// The block's node slides; the board's presentation moves it.
void Slide(const eng::NodeRef& node, const eng::Vector3& pos, float time) {
    if (auto* animations = SC::GetC<AnimationManager>()) animations->SlideFriend(node, pos, time);
}

void SetLocks(bool locked) {
    ControlManager::Stop(locked);
    SC::Btn_Interactable = locked;
}
}  // namespace

bool MoveManager::IsMoving() const {
    auto* animations = SC::GetC<AnimationManager>();
    return animations && animations->IsJumping();
}

void MoveManager::CheckMovePeople(const eng::Vector3& startPos, const eng::Vector3& endPos,
                                  const CRData& crData) {
    CRData dir = GetPMoveDir(startPos, endPos);
    if (dir == CRData(0, 0)) return;
    SquarePtr target = GetDirTargetData(crData.col, crData.row, dir.col, dir.row);
    if (target) MoveToTarget(crData.col, crData.row, target->col, target->row, false);
    else CantMoveToTarget(crData.col, crData.row, dir);
}

void MoveManager::CantMoveToTarget(std::int32_t col, std::int32_t row, const CRData& dir) {
    MapManager* map = Map();
    SquarePtr cell = map ? map->GetData(col, row) : nullptr;
    if (!cell || !cell->obsItem) {
        eng::Log::Error("移动错误");
        return;
    }
    if (auto* animations = SC::GetC<AnimationManager>())
        animations->RefuseMove(col, row, dir, cell->obstacle == ObsType::PEOPLE);
}

void MoveManager::MoveFriend(const eng::Vector3& startPos, const eng::Vector3& endPos,
                             const SquarePtr& pickData, float min, float max) {
    MapManager* map = Map();
    if (!map || !pickData || !pickData->obsItem) return;
    if (!((endPos - startPos).Magnitude() > kMinDrag)) return;
    auto clamp = [min, max](float v) { return v < min ? min : (v > max ? max : v); };
    eng::Vector3 p = map->GetPosByCR(pickData->col, pickData->row);
    float x = p.x;
    float z = p.z;
    if (pickData->obstacle == ObsType::FRIEND2_1) x = clamp(endPos.x + (p.x - startPos.x));
    else if (pickData->obstacle == ObsType::FRIEND1_2) z = clamp(endPos.z + (p.z - startPos.z));
    else return;
    pickData->obsItem->SetLocalPosition(eng::Vector3(x, p.y, z));
}

void MoveManager::CheckMoveFriend(const eng::Vector3&, const CRData& crData) {
    MapManager* map = Map();
    SquarePtr cell = map ? map->GetData(crData.col, crData.row) : nullptr;
    if (!cell || !cell->obsItem) return;
    const eng::Vector3 home = map->GetPosByCR(crData.col, crData.row);
    const eng::Vector3 d = cell->obsItem->LocalPosition() - home;
    if (d.SqrMagnitude() < 1e-10f) return;
    const std::int64_t b = RoundHalfEven(d.x / map->squareWidth);
    const std::int64_t c = RoundHalfEven(d.z / map->squareHeight);
    const std::int64_t targetCol = crData.col + b;
    const std::int64_t targetRow = crData.row + c;
    const bool inRange = targetCol >= 0 && targetRow >= 0 && targetCol < map->maxCols && targetRow < map->maxRows;
    if ((b != 0 || c != 0) && inRange &&
        map->CanSwapMapData(crData.col, crData.row, static_cast<std::int32_t>(targetCol),
                            static_cast<std::int32_t>(targetRow))) {
        MoveToTarget(crData.col, crData.row, static_cast<std::int32_t>(targetCol),
                     static_cast<std::int32_t>(targetRow), false);
        return;
    }
    Slide(cell->obsItem, home, kFriendSlideTime);
}

void MoveManager::MoveToTarget(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                               std::int32_t targetRow, bool revoke) {
    MapManager* map = Map();
    SquarePtr start = map ? map->GetData(col, row) : nullptr;
    if (!start || !start->obsItem) {
        eng::Log::Error("移动错误");
        return;
    }
    const bool person = start->obstacle == ObsType::PEOPLE;
    if (!person && !IsFriendAnchor(start->obstacle)) {
        eng::Log::Error("移动错误");
        return;
    }
    // One move at a time: the locks keep the player out, this keeps out
    // callers that do not ask them (the developer panel's keys).
    if (IsMoving()) {
        eng::Log::Warning("MoveToTarget: a move is still running; " + RevokeManager::StepText(col, row, targetCol, targetRow) +
                          " is refused");
        return;
    }
    IsTipStep = CheckIsTipStep(col, row, targetCol, targetRow);
    if (IsTiping() && !IsTipStep) {
        // Only the hinted move may run: a person does not move at all, a
        // dragged block slides back.
        if (!person) Slide(start->obsItem, map->GetPosByCR(col, row), kFriendRefusedTime);
        return;
    }
    MoveStart();
    const MoveParam param{col, row, targetCol, targetRow, revoke};
    if (person) {
        auto* animations = SC::GetC<AnimationManager>();
        if (!animations) {
            // Without the board's presentation (the level tools) a move lands at once.
            MoveFinished(param);
            return;
        }
        if (!animations->Jump(col, row, targetCol, targetRow, MoveEndAction::Bind(this, &MoveManager::MoveFinished),
                              param, PlanJump(col, row, targetCol, targetRow)))
            SetLocks(false);  // the jump never starts, so it never finishes either
        return;
    }
    FriendMoveAni(start, targetCol, targetRow);
    MoveFinished(param);
}

void MoveManager::MoveStart() {
    if (MapManager* map = Map()) map->ClearTipNode();
    if (auto* guide = SC::GetC<GuideManager>()) guide->StopGuide();
    SetLocks(true);
}

void MoveManager::FriendMoveAni(const SquarePtr& data, std::int32_t targetCol, std::int32_t targetRow) {
    MapManager* map = Map();
    if (!map || !data || !data->obsItem) return;
    Slide(data->obsItem, map->GetPosByCR(targetCol, targetRow), kFriendSlideTime);
}

JumpPlan MoveManager::PlanJump(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                               std::int32_t targetRow) const {
    JumpPlan plan;
    MapManager* map = Map();
    if (!map) return plan;
    plan.start = map->GetData(col, row);
    plan.dir = GetMoveDir(col, row, targetCol, targetRow);
    plan.neighbour = map->GetNeighborData(col, row, plan.dir.col, plan.dir.row);
    plan.angle = GetMoveAngle(col, row, targetCol, targetRow);
    plan.startPos = map->GetPosByCR(col, row);
    return plan;
}

void MoveManager::MoveFinished(const MoveParam& param) {
    const auto [col, row, targetCol, targetRow, revoke] = param;

    SetLocks(false);
    MapManager* map = Map();
    // A move the board refuses is neither recorded nor counted, so the undo
    // record always agrees with the board.
    if (!map || !map->CanSwapMapData(col, row, targetCol, targetRow)) {
        eng::Log::Error("MoveFinished: the board refuses the move " +
                        RevokeManager::StepText(col, row, targetCol, targetRow));
        return;
    }
    if (auto* small = SC::GetC<SmallManager>()) small->WriteOneStep(col, row, targetCol, targetRow, revoke);
    // The star count reads the piece and the floors before the board changes.
    if (auto* ui = SC::GetC<UIManager>()) ui->CheckStar(col, row, targetCol, targetRow);
    map->SwapMapData(col, row, targetCol, targetRow);
    if (!revoke) {
        if (auto* revokeManager = SC::GetC<RevokeManager>())
            revokeManager->StoreStep(col, row, targetCol, targetRow);
        if (auto* modes = SC::GetC<GameModeManager>()) modes->OneStepOverEvent();
    } else if (auto* role = SC::GetC<RoleData>()) {
        role->AddRoleTempData("MoveStep", -1);
    }
}
