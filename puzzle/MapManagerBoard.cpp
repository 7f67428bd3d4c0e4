// MapManager, the scene side: the board's parent nodes, camera and cell
// size, cell positions, and the nodes of a level's pieces.
#include <string_view>

#include "board/AnimationManager.h"
#include "board/BoardFloor.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Scene.h"
#include "framework/CHelper.h"
#include "framework/CameraManager.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"
#include "framework/SceneManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/MapManager.h"
#include "screens/GuideManager.h"

namespace {
// How many person looks there are when the mode service does not say.
constexpr std::int32_t kPeopleLooks = 3;
// The order keeps to a sane number of looks whatever a mode file says.
constexpr std::int32_t kMaxPeopleLooks = 64;
}  // namespace

void MapManager::Init() {
    InitItemParent();
}

void MapManager::InitItemParent() {
    // Each parent is found by its path in the scene, or made at the scene's
    // root under the last name of the path.
    auto findOrMake = [](std::string_view path) -> eng::NodeRef {
        if (eng::Node* node = eng::Scene::Find(path)) return node;
        return eng::Node::Create(std::string(path.substr(path.rfind('/') + 1)));
    };
    normalFloorParent = findOrMake("GameParent/NormalFloorParent");
    homeFloorParent = findOrMake("GameParent/HomeFloorParent");
    obstacleParent = findOrMake("GameParent/ObstacleParent");
    friendParent = findOrMake("GameParent/FriendParent");
    peopleParent = findOrMake("GameParent/PeopleParent");
    tipParent = findOrMake("GameParent/TipParent");
}

void MapManager::InitGame() {
    auto* configs = SC::GetC<ConfigManager>();
    std::string pos = configs ? configs->GetVS("CameraPos", "0.5,10,-5") : "0.5,10,-5";
    std::string rotate = configs ? configs->GetVS("CameraRotate", "60,-10,0") : "60,-10,0";
    if (auto* cameras = SC::GetC<CameraManager>()) {
        cameras->SetMainPos(CHelper::GetVecFromStr(pos));
        cameras->SetMainRotate(CHelper::GetVecFromStr(rotate));
    }
    squareWidth = configs ? configs->GetVF("SquareWidth", 1.0f) : 1.0f;
    squareHeight = configs ? configs->GetVF("SquareHeight", 1.0f) : 1.0f;
    InitPeoplePrefabNameList();
}

void MapManager::InitPeoplePrefabNameList() {
    PPfabBaseList.clear();
    // The mode service answers its default while no mode is current, which
    // is so when the start-up tail builds the order.
    auto* modes = SC::GetC<GameModeManager>();
    std::int32_t looks = modes ? modes->GetVI("MaxPeoplePrefabName", kPeopleLooks) : kPeopleLooks;
    if (looks < 1 || looks > kMaxPeopleLooks) looks = kPeopleLooks;
    for (std::int32_t i = 0; i < looks; ++i) {
        // A place among the entries already there, never after the last, so
        // 0 always ends up last.
        int length = static_cast<int>(PPfabBaseList.size());
        int at = length > 0 ? eng::Random::Shared().Range(0, length) : 0;
        PPfabBaseList.insert(PPfabBaseList.begin() + at, i);
    }
}

std::string MapManager::GetPoeplePrefabName() {
    if (PPfabBaseList.empty()) InitPeoplePrefabNameList();
    const auto count = static_cast<std::int32_t>(PPfabBaseList.size());
    ++PeoplePrefabStartName;
    if (PeoplePrefabStartName >= count || PeoplePrefabStartName < 0) PeoplePrefabStartName = 0;
    return "people_" + std::to_string(PPfabBaseList[static_cast<std::size_t>(PeoplePrefabStartName)] + 1);
}

eng::Vector3 MapManager::GetPosByCR(std::int32_t col, std::int32_t row) const {
    return eng::Vector3(squareWidth * static_cast<float>(col - maxCols / 2), 0.0f,
                        squareHeight * static_cast<float>(row - maxRows / 2));
}

eng::Vector3 MapManager::GetAngle(std::int32_t x, std::int32_t y) const {
    float angle = -90.0f;
    if (x > 0) angle = 180.0f;
    else if (x < 0) angle = 0.0f;
    else if (y > 0) angle = 90.0f;
    return eng::Vector3(0.0f, angle, 0.0f);
}

// ---------------------------------------------------------------- building

void MapManager::CreateLevelItem() {
    ++buildStamp;
    if (MapData) {
        for (std::int32_t col = 0; col < maxCols; ++col)
            for (std::int32_t row = 0; row < maxRows; ++row) CreateFloor_Type(col, row);
    }
    BoardFloor::RebuildAll();
}

void MapManager::CreateFloor_Type(std::int32_t col, std::int32_t row) {
    SquarePtr cell = GetData(col, row);
    if (!cell) return;
    switch (cell->floor) {
        case FloorType::NORMAL:
            CreateFloor_Normal(col, row);
            CreateObs_Type(col, row);
            break;
        case FloorType::HOME:
            CreateFloor_Home(col, row);
            CreateObs_Type(col, row);
            break;
        default:
            CreateFloor_None(col, row);
            break;
    }
}

void MapManager::CreateFloor_Home(std::int32_t col, std::int32_t row) {
    CreateItem("floor_home", col, row, &MapManager::PlaceHome);
}

void MapManager::CreateFloor_Normal(std::int32_t, std::int32_t) {
    // Normal floors get no node of their own; the board's floor is drawn
    // by the "Map" node's BoardFloor.
}

void MapManager::CreateFloor_None(std::int32_t, std::int32_t) {}

void MapManager::CreateObs_Type(std::int32_t col, std::int32_t row) {
    SquarePtr cell = GetData(col, row);
    if (!cell) return;
    switch (cell->obstacle) {
        case ObsType::OBS: CreateObs_Obs(col, row); break;
        case ObsType::PEOPLE: CreateObs_People(col, row); break;
        case ObsType::FRIEND1_2: CreateObs_Friend1_2(col, row); break;
        case ObsType::FRIEND2_1: CreateObs_Friend2_1(col, row); break;
        case ObsType::FRIEND_UP: CreateObs_Friend_Up(col, row); break;
        case ObsType::FRIEND_RIGHT: CreateObs_Friend_Right(col, row); break;
        default: break;
    }
}

void MapManager::CreateObs_Obs(std::int32_t col, std::int32_t row) {
    CreateItem("obs1_1", col, row, &MapManager::PlaceObs);
}

void MapManager::CreateObs_People(std::int32_t col, std::int32_t row) {
    CreateItem(GetPoeplePrefabName(), col, row, &MapManager::PlacePeople);
}

void MapManager::CreateObs_Friend1_2(std::int32_t col, std::int32_t row) {
    CreateItem("friend1_2", col, row, &MapManager::PlaceFriend1_2);
}

void MapManager::CreateObs_Friend2_1(std::int32_t col, std::int32_t row) {
    CreateItem("friend2_1", col, row, &MapManager::PlaceFriend2_1);
}

// The companion halves share their anchor's node.
void MapManager::CreateObs_Friend_Up(std::int32_t, std::int32_t) {}
void MapManager::CreateObs_Friend_Right(std::int32_t, std::int32_t) {}

void MapManager::CreateItem(const std::string& prefabName, std::int32_t col, std::int32_t row,
                            void (MapManager::*place)(std::int32_t, std::int32_t, eng::NodeRef)) {
    auto* scenes = SC::GetC<SceneManager>();
    if (!scenes) {
        eng::Log::Error("MapManager: no SceneManager to create " + prefabName + " with");
        return;
    }
    const std::uint64_t stamp = buildStamp;
    std::weak_ptr<void> life = Life();
    scenes->CreateGameObject(prefabName, NodeAction::From([this, life, stamp, col, row, place](eng::NodeRef node) {
        if (!node || life.expired()) return;
        // The board it was made for has been cleared or rebuilt meanwhile.
        if (stamp != buildStamp || !GetData(col, row)) {
            if (auto* elements = SC::GetC<GameElementManager>()) elements->ThrowIntoPool(node);
            return;
        }
        (this->*place)(col, row, node);
    }));
}

namespace {
void PlaceUnder(const eng::NodeRef& node, const eng::NodeRef& parent, eng::Vector3 pos) {
    node->SetParent(parent.Get(), false);
    node->SetLocalPosition(pos);
}
}  // namespace

void MapManager::PlaceHome(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    PlaceUnder(node, homeFloorParent, GetPosByCR(col, row));
    SetFloorItem(col, row, node);
    // A home holding a piece shows pressed; a copy back from the pool may
    // still be pressed from its last level, so an empty one is released.
    SquarePtr cell = GetData(col, row);
    if (eng::Animator* animator = eng::FindAnimator(node.Get())) animator->SetBool("Down", cell->obstacle != ObsType::NONE);
}

void MapManager::PlaceObs(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    PlaceUnder(node, obstacleParent, GetPosByCR(col, row));
    SetObsItem(col, row, node);
}

void MapManager::PlacePeople(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    PlaceUnder(node, peopleParent, GetPosByCR(col, row));
    node->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    SetObsItem(col, row, node);
}

void MapManager::PlaceFriend1_2(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    PlaceUnder(node, friendParent, GetPosByCR(col, row));
    SetObsItem(col, row, node);
    SetObsItem(col, row + 1, node);
}

void MapManager::PlaceFriend2_1(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    PlaceUnder(node, friendParent, GetPosByCR(col, row));
    SetObsItem(col, row, node);
    SetObsItem(col + 1, row, node);
}

void MapManager::SetFloorItem(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    if (SquarePtr cell = GetData(col, row)) cell->floorItem = node;
}

void MapManager::SetObsItem(std::int32_t col, std::int32_t row, eng::NodeRef node) {
    if (SquarePtr cell = GetData(col, row)) cell->obsItem = node;
}

// ---------------------------------------------------------------- clearing

void MapManager::ClearAll() {
    if (!MapData) return;
    ++buildStamp;
    // A block's node is held by two cells; the pool keeps it once. The
    // cells let go of their nodes, so a second clearing of the same board
    // cannot take back nodes the pool has handed out again since.
    auto* elements = SC::GetC<GameElementManager>();
    for (const SquarePtr& cell : *MapData) {
        if (!cell) continue;
        if (elements) {
            elements->ThrowIntoPool(cell->obsItem);
            elements->ThrowIntoPool(cell->floorItem);
        }
        cell->obsItem.Reset();
        cell->floorItem.Reset();
    }
    ClearTipNode();
    if (auto* animations = SC::GetC<AnimationManager>()) animations->ClearAll();
    if (auto* guide = SC::GetC<GuideManager>()) guide->StopGuide();
    BoardFloor::ClearAllFloors();
}
