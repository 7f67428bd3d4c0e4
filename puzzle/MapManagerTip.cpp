// MapManager, the hint markers: the arrow on the hinted move's start cell
// and, for a friend block, the block shown in its target place.
#include "framework/GameElementManager.h"
#include "framework/SC.h"
#include "framework/SceneManager.h"
#include "puzzle/MapManager.h"

namespace {
void ReturnToPool(eng::NodeRef& node) {
    if (node) {
        if (auto* elements = SC::GetC<GameElementManager>()) elements->ThrowIntoPool(node);
    }
    node = eng::NodeRef();
}
}  // namespace

void MapManager::CreateTipMarker(const std::string& templateName, eng::NodeRef MapManager::*slot, eng::NodeRef parent,
                                 eng::Vector3 pos, eng::Vector3 angle) {
    auto* scenes = SC::GetC<SceneManager>();
    if (!scenes) return;
    const std::uint64_t stamp = tipStamp;
    scenes->CreateGameObject(templateName, NodeAction::From([this, stamp, slot, parent, pos, angle](eng::NodeRef node) {
        if (!node) return;
        // Arrived after its hint was cleared (its template came late): it
        // marks a step that is no longer the current one.
        if (stamp != tipStamp) {
            ReturnToPool(node);
            return;
        }
        ReturnToPool(this->*slot);
        node->SetParent(parent.Get(), false);
        node->SetLocalPosition(pos);
        node->SetLocalEulerAngles(angle);
        this->*slot = node;
    }));
}

void MapManager::CreateTipNode(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                               std::int32_t targetRow) {
    CreateTipMarker("tip_node", &MapManager::TipNode, tipParent, GetPosByCR(col, row),
                    GetAngle(targetCol - col, targetRow - row));
}

void MapManager::CreateFriendTipNode(std::int32_t targetCol, std::int32_t targetRow,
                                     const std::string& templateName) {
    CreateTipMarker(templateName, &MapManager::FriendTipNode, friendParent, GetPosByCR(targetCol, targetRow), {});
}

void MapManager::ClearTipNode() {
    ++tipStamp;
    ReturnToPool(TipNode);
    ReturnToPool(FriendTipNode);
}
