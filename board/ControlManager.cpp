/*
 * Turns the pointer's press, hold and release into moves of people and friend blocks. A press
 * casts a ray, finds the board cell of the node hit and records that cell's column and row;
 * holding and releasing look the cell up again from those numbers, so no cell pointer is kept
 * between frames. The start position, the block's limits and the drag flag are set at the press
 * and serve until the release, which hands the gesture over and clears the pick.
 */
#include "board/ControlManager.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Physics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UI.h"
#include "framework/CHelper.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"

ENG_REGISTER_COMPONENT(ControlManager)

namespace {
// False for a null cell, so a lookup's result can be passed in unchecked.
bool IsBlockAnchor(const SquarePtr& cell) {
    return cell && (cell->obstacle == ObsType::FRIEND1_2 || cell->obstacle == ObsType::FRIEND2_1);
}
}  // namespace

void ControlManager::Update(float) {
    if (stop) return;
    // The press comes before the release, so a tap that begins and ends within one frame is still
    // picked and handed over. The drag comes last: after a release the flag is already cleared and
    // MoveFriend returns at once.
    if (eng::Input::PointerDown()) StartPickItem();
    if (eng::Input::PointerUp()) EndPickItem();
    if (eng::Input::PointerHeld()) MoveFriend();
}

void ControlManager::StartPickItem() {
    // A press on a widget that takes touches (a button, a panel over the
    // board) belongs to the interface, not to the board: the interface
    // recorded the press's owner when it dispatched it, earlier in this frame.
    if (eng::UI::PressOverWidget()) return;
    eng::Vector2 pointer = eng::Input::PointerPosition();
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return;
    eng::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0.0f});
    eng::RaycastHit hit;
    if (eng::Physics::Raycast(ray, kPickDistance, kPickLayerMask, &hit) && hit.node) SetPickData(hit.node.Get());
}

void ControlManager::SetPickData(eng::Node* item) {
    MapManager* map = SC::GetC<MapManager>();
    SquarePtr cell = map ? map->GetDataByObsItem(item) : nullptr;
    if (!cell) return;
    CHelper::Vibration();
    if (IsBlockAnchor(cell)) {
        startMoveFriend = true;
        // A block still sliding from its last move is put where it goes,
        // so the drag starts from its cell.
        eng::Tweens::Kill(cell->obsItem, true);
        CRData min, max;
        if (MoveManager* moves = SC::GetC<MoveManager>()) moves->GetFirendCRClamp(cell, min, max);
        eng::Vector3 low = map->GetPosByCR(min.col, min.row);
        eng::Vector3 high = map->GetPosByCR(max.col, max.row);
        // For FRIEND1_2 only the z of the two limit cells counts, for FRIEND2_1 only the x: limit
        // cells at x 1 and x 4 give the range 1 to 4.
        const bool vertical = cell->obstacle == ObsType::FRIEND1_2;
        firendMoveMin = vertical ? low.z : low.x;
        firendMoveMax = vertical ? high.z : high.x;
    }
    startPos = CHelper::GetMouseWorldPos(item);
    pickData = CRData(cell->col, cell->row);
}

void ControlManager::MoveFriend() {
    if (!startMoveFriend) return;
    MapManager* map = SC::GetC<MapManager>();
    MoveManager* moves = SC::GetC<MoveManager>();
    SquarePtr cell = map ? map->GetData(pickData.col, pickData.row) : nullptr;
    if (!IsBlockAnchor(cell) || !cell->obsItem || !moves) return;
    eng::Vector3 now = CHelper::GetMouseWorldPos(cell->obsItem.Get());
    moves->MoveFriend(startPos, now, cell, firendMoveMin, firendMoveMax);
}

void ControlManager::EndPickItem() {
    MapManager* map = SC::GetC<MapManager>();
    MoveManager* moves = SC::GetC<MoveManager>();
    SquarePtr cell = map ? map->GetData(pickData.col, pickData.row) : nullptr;
    if (cell && cell->obstacle != ObsType::NONE && cell->obsItem && moves) {
        eng::Vector3 endPos = CHelper::GetMouseWorldPos(cell->obsItem.Get());
        // A person's move is judged from both ends of the gesture; a block has already followed
        // the finger, so its end position is enough.
        if (cell->obstacle == ObsType::PEOPLE) moves->CheckMovePeople(startPos, endPos, pickData);
        else moves->CheckMoveFriend(endPos, pickData);
    }
    ResetPickData();
}

void ControlManager::ResetPickData() {
    startMoveFriend = false;
    pickData = CRData(-1, -1);
}
