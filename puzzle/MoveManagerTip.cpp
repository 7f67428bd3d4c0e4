// The hints: the stored solution played back a batch of moves at a time.
// "TipStep" (temporary) is the attempt's hint state: 0 a hint may start,
// n > 0 a hint runs with n hinted moves left, -1 hints are off until the
// next attempt. "TipStep.<level>" (stored) counts the hinted moves of the
// level paid for over all attempts.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/anim/Animator.h"
#include "framework/ConfigManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "screens/GuideManager.h"

namespace {
// A sum of counts kept within 32 bits (a damaged save may hold any number).
std::int32_t Clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t IntOf(const eng::Json& value) { return value && value->IsNumber() ? Clamped(value->AsInt()) : 0; }

std::int32_t TempInt(const std::string& key) {
    auto* role = SC::GetC<RoleData>();
    return role ? IntOf(role->GetRoleTempData(key, 0)) : 0;
}

// Hinted moves per purchase.
std::int32_t BatchSize() {
    auto* configs = SC::GetC<ConfigManager>();
    return configs ? configs->GetVI("TipStep", 3) : 3;
}

std::string PaidKey() {
    auto* levels = SC::GetC<LevelManager>();
    return "TipStep." + std::to_string(levels ? levels->GetNowLevel() : 0);
}
}  // namespace

std::optional<std::array<std::int32_t, 4>> MoveManager::GetTipStep() const {
    MapManager* map = Map();
    auto* revoke = SC::GetC<RevokeManager>();
    if (!map || !revoke) return std::nullopt;
    const std::vector<std::string>& solution = map->TipStepList;
    const std::vector<std::string>& made = revoke->stepList;
    if (made.size() >= solution.size()) return std::nullopt;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (made[i] != solution[i]) return std::nullopt;
    }
    // The moves made so far ("MoveStep") are a prefix of the solution; the
    // next one is the entry after them.
    return RevokeManager::ParseStep(solution[made.size()]);
}

bool MoveManager::CheckIsTipStep(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                                 std::int32_t targetRow) const {
    auto step = GetTipStep();
    return step && *step == std::array<std::int32_t, 4>{col, row, targetCol, targetRow};
}

bool MoveManager::IsTiping() const { return TempInt("TipStep") > 0; }

bool MoveManager::CheckCanStartTip() const {
    std::int32_t tip = TempInt("TipStep");
    if (tip == -1 || tip > 0) return false;
    auto* guide = SC::GetC<GuideManager>();
    if (guide && guide->InGuide()) return false;
    return GetTipStep().has_value();
}

void MoveManager::StartTip() {
    if (!CheckCanStartTip()) return;
    auto* role = SC::GetC<RoleData>();
    if (!role) return;
    std::int32_t paid = IntOf(role->GetRoleData(PaidKey(), 0));
    role->SetRoleTempData("TipStep", Clamped(std::int64_t{BatchSize()} + paid - TempInt("MoveStep")));
    TipGame();
}

void MoveManager::TipGame() {
    if (!IsTiping()) return;
    if (auto step = GetTipStep()) DoTip((*step)[0], (*step)[1], (*step)[2], (*step)[3]);
}

void MoveManager::DoTip(std::int32_t col, std::int32_t row, std::int32_t tagetCol, std::int32_t targetRow) {
    MapManager* map = Map();
    if (!map) return;
    map->ClearTipNode();
    SquarePtr start = map->GetData(col, row);
    switch (start ? start->obstacle : ObsType::NONE) {
        case ObsType::FRIEND1_2:
            map->CreateFriendTipNode(tagetCol, targetRow, "friend1_2_tip");
            break;
        case ObsType::FRIEND2_1:
            map->CreateFriendTipNode(tagetCol, targetRow, "friend2_1_tip");
            break;
        case ObsType::FRIEND_UP:
            map->CreateFriendTipNode(tagetCol, targetRow - 1, "friend1_2_tip");
            break;
        case ObsType::FRIEND_RIGHT:
            map->CreateFriendTipNode(tagetCol - 1, targetRow, "friend2_1_tip");
            break;
        default:
            // A person blinks until its jump clears it.
            if (start && start->obsItem) {
                if (eng::Animator* animator = eng::FindAnimator(start->obsItem.Get()))
                    animator->SetBool("Blink", true);
            }
            break;
    }
    map->CreateTipNode(col, row, tagetCol, targetRow);
}

void MoveManager::OneTipOver() {
    if (!IsTiping() || !IsTipStep) {
        CantStartTip();
        return;
    }
    auto* role = SC::GetC<RoleData>();
    if (!role) return;
    std::int32_t left = Clamped(std::int64_t{TempInt("TipStep")} - 1);
    role->SetRoleTempData("TipStep", left);
    if (left == 0) {
        // A whole batch has been played: it stays paid for later attempts.
        const std::string key = PaidKey();
        role->SetRoleData(key, Clamped(std::int64_t{IntOf(role->GetRoleData(key, 0))} + BatchSize()));
    }
    TipGame();
}

void MoveManager::CantStartTip() {
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleTempData("TipStep", -1);
}
