#pragma once
// The board service: turns a level text into the board, answers questions
// about cells and applies decided moves to them. Board building (scene nodes,
// camera, cell size) fills the presentation half of this service.
//
// The rules work on a board alone: a MapManager can be constructed and fed a
// level text directly, without the registry or a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "framework/Singleton.h"
#include "puzzle/CRData.h"
#include "puzzle/MapTypes.h"
#include "puzzle/Square.h"

class MapManager : public Singleton<MapManager> {
public:
    // --- board state -------------------------------------------------------
    std::int32_t maxCols = 0;
    std::int32_t maxRows = 0;
    // The cells, row by row from the bottom row, left to right: cell
    // (col, row) is element col + row * maxCols. None before the first level.
    std::shared_ptr<SquareArray> MapData;
    LIMIT limitType = LIMIT::MOVES;
    std::int32_t limit = 0;
    std::int32_t star1 = 0;
    std::int32_t star2 = 0;
    std::int32_t star3 = 0;
    // The stored solution, one "col,row,targetCol,targetRow" entry per move.
    std::vector<std::string> TipStepList;
    // What was wrong with the last level text, one line each, in text order
    // ("level line 3: token \"1\" is shorter than two characters"). Empty
    // for a well-formed level. Each line was also written to the error log.
    std::vector<std::string> mapErrors;

    // --- scene side --------------------------------------------------------
    // World size of a cell along x and z; 100 until InitGame.
    float squareWidth = 100.0f;
    float squareHeight = 100.0f;
    eng::NodeRef normalFloorParent;
    eng::NodeRef homeFloorParent;
    eng::NodeRef obstacleParent;
    eng::NodeRef friendParent;
    eng::NodeRef peopleParent;
    eng::NodeRef tipParent;

    // Finds or makes the six parent nodes of the board.
    void Init() override;
    void InitItemParent();
    // Start-up tail: camera, cell size and the order of person looks.
    void InitGame();

    // --- level text --------------------------------------------------------
    // Parses a level text, replacing the board on its size line and starting
    // a new empty TipStepList. Creates no scene nodes. Authoring errors are
    // logged, collected in mapErrors and skipped; nothing is ever written
    // outside the board.
    void SetMapData(const std::string& mapText);
    const std::vector<std::string>& GetMapErrors() const { return mapErrors; }
    // Makes this board a copy of another one with cells of its own (a plain
    // copy of a MapManager shares the cells). Nodes are referenced, not
    // copied.
    void CopyBoardFrom(const MapManager& other);

    // --- queries -----------------------------------------------------------
    // The cells; none before the first level.
    std::shared_ptr<SquareArray> GetMapData() const { return MapData; }
    // The cell, or none when (col, row) lies outside the board.
    SquarePtr GetData(std::int32_t col, std::int32_t row) const;
    // The cell at (col + dirX, row + dirY), or none outside the board.
    SquarePtr GetNeighborData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                              std::int32_t dirY) const;
    // The first cell in MapData order holding that occupant node; for a
    // friend block this is its anchor. None for an empty reference.
    SquarePtr GetDataByObsItem(const eng::NodeRef& node) const;
    SquarePtr GetDataByObsItem(const eng::Node* node) const;
    // People standing on a home; 0 without a board.
    std::int32_t GetInHomeCount() const;
    // People on the board; 0 without a board.
    std::int32_t GetPeopleCount() const;

    // --- applying moves ----------------------------------------------------
    // Applies a decided move to the cells. (col, row) is the moving piece, a
    // friend block by its anchor; the target's cells are free. The half on
    // the leading side moves first, so a slide never overwrites its other
    // half. A move whose cells do not all lie on the board changes nothing.
    void SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                     std::int32_t targetRow);
    // Exchanges occupant and occupant node of two cells; floors stay. Does
    // nothing when either cell lies outside the board.
    void RealSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                         std::int32_t targetRow);

private:
    bool Contains(std::int64_t col, std::int64_t row) const;
};
