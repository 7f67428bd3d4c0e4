/*
 * Keeps the star count in RoleData's temporary "Star" and passes each change on to the game
 * screen. StartInit sets the count from the board, then CheckStar adjusts it for each move through
 * SubStar and AddStar. Both look at the mover on its start cell, so they must run before the board
 * applies the move.
 */
#include "puzzle/UIManager.h"

#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "screens/VandrelGameGUI.h"

namespace {
SquarePtr Cell(std::int32_t col, std::int32_t row) {
    auto* map = SC::GetC<MapManager>();
    return map ? map->GetData(col, row) : nullptr;
}

bool HoldsPerson(std::int32_t col, std::int32_t row) {
    SquarePtr cell = Cell(col, row);
    return cell && cell->obstacle == ObsType::PEOPLE;
}

// A missing or non-numeric "Star" counts as 0.
std::int32_t StarCount(RoleData& role) {
    eng::Json star = role.GetRoleTempData("Star", 0);
    return star && star->IsNumber() ? static_cast<std::int32_t>(star->AsInt()) : 0;
}
}  // namespace

void UIManager::StartInit() {
    auto* map = SC::GetC<MapManager>();
    // Stored before the screen starts, so that its star row is drawn from the new count.
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleTempData("Star", map ? map->GetInHomeCount() : 0);
    VandrelGameGUI::StartInit();
}

void UIManager::CheckStar(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow) {
    SquarePtr start = Cell(col, row);
    if (!start || start->obstacle != ObsType::PEOPLE) return;
    // A person going from home to home loses a star and gains it back, for example 2, 1, 2, so the
    // count ends unchanged.
    if (start->floor == FloorType::HOME) SubStar(col, row);
    SquarePtr target = Cell(targetCol, targetRow);
    // AddStar gets the start cell, not the target, because the person still stands there.
    if (target && target->floor == FloorType::HOME) AddStar(col, row);
}

void UIManager::SubStar(std::int32_t col, std::int32_t row) {
    auto* role = SC::GetC<RoleData>();
    if (!role || !HoldsPerson(col, row)) return;
    std::int32_t star = StarCount(*role);
    if (star <= 0) return;
    role->SetRoleTempData("Star", star - 1);
    VandrelGameGUI::SubStar(star - 1);
}

void UIManager::AddStar(std::int32_t col, std::int32_t row) {
    auto* role = SC::GetC<RoleData>();
    if (!role || !HoldsPerson(col, row)) return;
    std::int32_t star = StarCount(*role);
    role->SetRoleTempData("Star", star + 1);
    // The screen gets the count before the increase, SubStar's the count after the decrease: going
    // from 2 to 3 and from 3 to 2 both pass 2.
    VandrelGameGUI::AddStar(star);
}

void UIManager::ShowBtn(bool show) { VandrelGameGUI::ShowBtn(show); }
