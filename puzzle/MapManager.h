#pragma once
// The board service: turns a level text into the board, answers questions
// about cells and applies decided moves to them. Board building (scene nodes,
// camera, cell size) fills the presentation half of this service.
//
// The rules themselves are the rules library's (puzzle/rules/): this service
// is the board they read (a rules::BoardView over its cells), and a
// MapManager can be constructed and fed a level text directly, without the
// registry or a scene.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/scene/Node.h"
#include "framework/Singleton.h"
#include "puzzle/rules/CRData.h"
#include "puzzle/rules/Board.h"
#include "puzzle/rules/MapTypes.h"
#include "puzzle/Square.h"

// The board state besides the cells (maxCols, maxRows, limitType, limit,
// star1..star3, TipStepList, mapErrors) is the level's header
// (puzzle/rules/Board.h).
class MapManager : public Singleton<MapManager>,
                   public eng::Tracked,
                   public rules::LevelHeader,
                   public rules::BoardView {
public:
    // --- board state -------------------------------------------------------
    // The cells, row by row from the bottom row, left to right: cell
    // (col, row) is element col + row * maxCols. None before the first level.
    std::shared_ptr<SquareArray> MapData;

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
    // The order of person looks for this run: the numbers 0 .. N - 1
    // shuffled once by InitGame; 0 always comes last.
    std::vector<std::int32_t> PPfabBaseList;
    // Index into PPfabBaseList of the look given last; never reset, so the
    // looks keep cycling across levels.
    std::int32_t PeoplePrefabStartName = -1;
    // Counts the builds and clears of the board's nodes. A node that arrives
    // after the board it was made for has been cleared goes back to the pool.
    std::uint64_t buildStamp = 0;
    // The hint markers: the arrow on the hinted move's start cell and the
    // friend block shown in its target place; none when no hint is shown.
    eng::NodeRef TipNode;
    eng::NodeRef FriendTipNode;
    // Counts the clearings of the markers: a marker that arrives after the
    // hint it was made for has been cleared goes back to the pool.
    std::uint64_t tipStamp = 0;

    // Finds or makes the six parent nodes of the board.
    void Init() override;
    void InitItemParent();
    // Start-up tail: camera, cell size and the order of person looks.
    void InitGame();
    void InitPeoplePrefabNameList();

    // World position of the centre of cell (col, row), in the space of the
    // board's parent nodes: x = squareWidth * (col - maxCols / 2),
    // z = squareHeight * (row - maxRows / 2) (integer halves), y = 0.
    eng::Vector3 GetPosByCR(std::int32_t col, std::int32_t row) const;
    // Creates the nodes of every cell of the board: home floors, obstacles,
    // people and friend blocks. Nodes arrive through callbacks, possibly on
    // a later frame; a cell's node reference is empty until then.
    void CreateLevelItem();
    void CreateFloor_Type(std::int32_t col, std::int32_t row);
    void CreateFloor_Home(std::int32_t col, std::int32_t row);
    void CreateFloor_Normal(std::int32_t col, std::int32_t row);
    void CreateFloor_None(std::int32_t col, std::int32_t row);
    void CreateObs_Type(std::int32_t col, std::int32_t row);
    void CreateObs_Obs(std::int32_t col, std::int32_t row);
    void CreateObs_People(std::int32_t col, std::int32_t row);
    void CreateObs_Friend1_2(std::int32_t col, std::int32_t row);
    void CreateObs_Friend2_1(std::int32_t col, std::int32_t row);
    void CreateObs_Friend_Up(std::int32_t col, std::int32_t row);
    void CreateObs_Friend_Right(std::int32_t col, std::int32_t row);
    void SetFloorItem(std::int32_t col, std::int32_t row, eng::NodeRef node);
    void SetObsItem(std::int32_t col, std::int32_t row, eng::NodeRef node);
    // "people_" and the number of the next look.
    std::string GetPoeplePrefabName();
    // The hint arrow's rotation for a step direction, Euler angles (0, a, 0).
    eng::Vector3 GetAngle(std::int32_t x, std::int32_t y) const;
    // Returns every board node to the pool, then removes the hint markers,
    // the refusal bubble and the tutorial's pointer.
    void ClearAll();

    // --- hint markers (MapManagerTip.cpp) ---------------------------------
    // "tip_node" under the tip parent on (col, row), turned towards the target.
    void CreateTipNode(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);
    // The template under the friend parent on (targetCol, targetRow).
    void CreateFriendTipNode(std::int32_t targetCol, std::int32_t targetRow, const std::string& templateName);
    // Both markers back to the pool.
    void ClearTipNode();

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
    // False (and an error logged) when it refused.
    bool SwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                     std::int32_t targetRow);
    // The board as the rules read it.
    std::int32_t Cols() const override { return maxCols; }
    std::int32_t Rows() const override { return maxRows; }
    const rules::Cell* CellAt(std::int64_t col, std::int64_t row) const override;
    // The shared cell behind a cell the rules handed back; none for null.
    SquarePtr SquareOf(const rules::Cell* cell) const;

    // Whether SwapMapData would apply the move (it logs nothing).
    bool CanSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                        std::int32_t targetRow) const;
    // Exchanges occupant and occupant node of two cells; floors stay. Does
    // nothing when either cell lies outside the board.
    void RealSwapMapData(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                         std::int32_t targetRow);

private:
    // Creates a marker from its template into the member `slot`, under
    // `parent` at pos turned by angle, unless the markers were cleared
    // before it arrived.
    void CreateTipMarker(const std::string& templateName, eng::NodeRef MapManager::*slot, eng::NodeRef parent,
                         eng::Vector3 pos, eng::Vector3 angle);
    // Creates a template for cell (col, row) through the scene placement
    // service; `place` runs when the node arrives for the board still built.
    void CreateItem(const std::string& prefabName, std::int32_t col, std::int32_t row,
                    void (MapManager::*place)(std::int32_t, std::int32_t, eng::NodeRef));
    void PlaceHome(std::int32_t col, std::int32_t row, eng::NodeRef node);
    void PlaceObs(std::int32_t col, std::int32_t row, eng::NodeRef node);
    void PlacePeople(std::int32_t col, std::int32_t row, eng::NodeRef node);
    void PlaceFriend1_2(std::int32_t col, std::int32_t row, eng::NodeRef node);
    void PlaceFriend2_1(std::int32_t col, std::int32_t row, eng::NodeRef node);
    bool Contains(std::int64_t col, std::int64_t row) const;
};
