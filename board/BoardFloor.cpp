/*
 * Draws one flat tile under each NORMAL or HOME cell of the current board. Each enabled instance
 * enters a shared list, through which the static calls rebuild or clear all floors. A rebuild
 * first retires the old tiles to a spare pool, then walks the board row by row, taking nodes from
 * the pool before creating new ones.
 */
#include "board/BoardFloor.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "framework/SC.h"
#include "puzzle/MapManager.h"

ENG_REGISTER_COMPONENT(BoardFloor)

namespace {
// Holds raw pointers without owning them, so an instance must be removed before its memory goes;
// the destructor does that.
std::vector<BoardFloor*>& Live() {
    static std::vector<BoardFloor*> live;
    return live;
}
}  // namespace

void BoardFloor::Deserialize(const eng::Json& fields) {
    auto number = [&](const char* key, float& out) {
        eng::Json value = eng::JsonGet(fields, key);
        if (value && value->IsNumber()) out = static_cast<float>(value->AsNumber());
    };
    // A missing key or an array under three numbers keeps the default; with exactly three, alpha
    // becomes 1.
    auto colour = [&](const char* key, eng::Color& out) {
        eng::Json value = eng::JsonGet(fields, key);
        if (value && value->IsArray() && value->Size() >= 3)
            out = eng::Color(static_cast<float>(value->At(0)->AsNumber()), static_cast<float>(value->At(1)->AsNumber()),
                             static_cast<float>(value->At(2)->AsNumber()),
                             value->Size() >= 4 ? static_cast<float>(value->At(3)->AsNumber()) : 1.0f);
    };
    number("fill", fill);
    number("thickness", thickness);
    colour("floorColor", floorColor);
    colour("homeColor", homeColor);
}

void BoardFloor::OnEnable() {
    auto& live = Live();
    // Enabling again must not list the instance twice, or RebuildAll would rebuild it twice.
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
    Rebuild();
}

BoardFloor::~BoardFloor() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void BoardFloor::RebuildAll() {
    // Loops over a copy, so a change to the list during a rebuild cannot invalidate the iteration.
    for (BoardFloor* floor : std::vector<BoardFloor*>(Live()))
        if (floor->IsActiveAndEnabled()) floor->Rebuild();
}

void BoardFloor::ClearAllFloors() {
    for (BoardFloor* floor : std::vector<BoardFloor*>(Live()))
        if (!floor->IsDestroyed()) floor->Clear();
}

void BoardFloor::Clear() {
    for (Tile& tile : tiles_) {
        if (!tile.node) continue;
        tile.node->SetActive(false);
        spare_.push_back(tile.node);
    }
    tiles_.clear();
}

void BoardFloor::Rebuild() {
    // Clearing comes before the checks, so without a board the floor ends up empty instead of
    // showing the previous level.
    Clear();
    MapManager* map = SC::GetC<MapManager>();
    if (!map || !map->GetMapData() || !node()) return;
    for (std::int32_t row = 0; row < map->maxRows; ++row) {
        for (std::int32_t col = 0; col < map->maxCols; ++col) {
            SquarePtr cell = map->GetData(col, row);
            if (!cell || (cell->floor != FloorType::NORMAL && cell->floor != FloorType::HOME)) continue;
            eng::NodeRef tile;
            // Empty references are dropped from the pool until a usable node turns up.
            while (!spare_.empty() && !tile) {
                tile = spare_.back();
                spare_.pop_back();
            }
            if (!tile) tile = eng::Node::Create("Floor", node());
            const bool home = cell->floor == FloorType::HOME;
            // A reused node may have been the other kind, so name, position and look are all set
            // anew.
            tile->SetName(home ? "FloorHome" : "Floor");
            tile->SetActive(true);
            tile->SetLocalPosition(map->GetPosByCR(col, row));
            auto* shape = tile->GetComponent<eng::MeshRenderer>();
            if (!shape) shape = tile->AddComponent<eng::MeshRenderer>();
            shape->shape = eng::MeshShape::RoundedBox;
            shape->size = eng::Vector3(map->squareWidth * fill, thickness, map->squareHeight * fill);
            // Half the thickness down puts the top at y 0: with 0.1, the box spans -0.1 to 0.
            shape->center = eng::Vector3(0.0f, -thickness / 2.0f, 0.0f);
            shape->color = home ? homeColor : floorColor;
            tiles_.push_back(Tile{tile, col, row, cell->floor});
        }
    }
}
