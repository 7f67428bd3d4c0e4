#pragma once
// The floor of the board, drawn under the pieces: the "Map" node's script.
// One child node per cell with a floor (NORMAL or HOME) of the current
// level, at the cell's position; nothing for a cell without floor. Rebuilt
// when a level's nodes are built and emptied when they are cleared. It is
// drawing only: the board model, picks and moves never see it.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "puzzle/rules/MapTypes.h"

class BoardFloor : public eng::Component {
public:
    // One drawn floor tile.
    struct Tile {
        eng::NodeRef node;
        std::int32_t col = 0;
        std::int32_t row = 0;
        FloorType floor = FloorType::NORMAL;
    };

    // The look of a tile: a flat rounded box filling this share of its
    // cell, this thick, its top at the board's plane. Template fields
    // "fill", "thickness", "floorColor", "homeColor".
    float fill = 0.96f;
    float thickness = 0.1f;
    eng::Color floorColor{0.82f, 0.78f, 0.70f, 1.0f};
    eng::Color homeColor{0.55f, 0.78f, 0.52f, 1.0f};

    // The tiles of the current level, in board order; tiles beyond them are
    // switched off for reuse.
    const std::vector<Tile>& Tiles() const { return tiles_; }

    // Draws the board the board service holds now (nothing without one).
    void Rebuild();
    // Switches every tile off.
    void Clear();

    // Every live BoardFloor.
    static void RebuildAll();
    static void ClearAllFloors();

    void OnEnable() override;
    void Deserialize(const eng::Json& fields) override;
    // Leaves the list of live floors (also when a scene is dropped without
    // calling its scripts).
    ~BoardFloor() override;

private:
    std::vector<Tile> tiles_;
    std::vector<eng::NodeRef> spare_;
};
