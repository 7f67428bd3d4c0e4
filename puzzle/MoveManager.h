#pragma once
// The move service: the rules of the puzzle. A person moves only by jumping
// in a straight line over one or more occupied cells to the first empty cell
// behind them; a friend block slides along its long axis as far as free
// cells allow. The rule operations read the board and never change it.
#include <cstdint>
#include <string>

#include "engine/Callback.h"
#include "engine/Math.h"
#include "framework/Singleton.h"
#include "puzzle/CRData.h"
#include "puzzle/Square.h"

class MapManager;

class MoveManager : public Singleton<MoveManager> {
public:
    // --- rules -------------------------------------------------------------
    // The direction of a swipe between two world points: none for a swipe
    // of 0.01 or less, else the larger of x (columns) and y (rows); a tie
    // counts as vertical. z is not used.
    CRData GetPMoveDir(const eng::Vector3& startPos, const eng::Vector3& endPos) const;
    // The first empty cell stepping from (col, row) in the direction, or
    // none when the step leaves the board first (or there is no direction).
    // Floors are not looked at.
    SquarePtr GetDirNoneData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                             std::int32_t dirY) const;
    // Where the person on (col, row) lands jumping in the direction, or none
    // when it is no person or there is nothing to jump over.
    SquarePtr GetDirTargetData(std::int32_t col, std::int32_t row, std::int32_t dirX,
                               std::int32_t dirY) const;
    // The range of anchor positions the friend block anchored on `data` can
    // slide to; both (0, 0) for anything else.
    void GetFirendCRClamp(const SquarePtr& data, CRData& min, CRData& max) const;
    // The message id of a refused jump in the direction: "FullNeighborTip"
    // when the neighbour is occupied, "NoneNeighborTip" when it is empty or
    // off the board; empty when the cell has no occupant node.
    std::string GetCantMoveCauseID(std::int32_t col, std::int32_t row, const CRData& dir) const;
    // The refusal's localised text for that id; empty when the cell has no
    // occupant node.
    std::string GetCantMoveCause(std::int32_t col, std::int32_t row, const CRData& dir) const;
    // Unit direction of a move: vertical when the column stays, else
    // horizontal; a move onto its own cell gives (0, -1).
    CRData GetMoveDir(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                      std::int32_t targetRow) const;
    // A person's facing for a move as Euler angles (0, a, 0): up 0, right 90,
    // left -90, down or no move 180.
    eng::Vector3 GetMoveAngle(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                              std::int32_t targetRow) const;

    // --- execution ---------------------------------------------------------
    // Whether a hint is running; moves other than the hinted one wait.
    bool IsTiping() const;
    // Executes a decided move; `revoke` marks the undo of an earlier move.
    // The piece on (col, row) must have its node; otherwise "移动错误" is
    // logged and nothing changes.
    void MoveToTarget(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                      std::int32_t targetRow, bool revoke = false);
    // Applies a finished move: [col, row, targetCol, targetRow, revoke].
    void MoveFinished(const eng::ParamArray& param);

    // --- the board the rules read ------------------------------------------
    // The registered board service unless another board was given (the
    // level tools and the tests run the rules on a board of their own).
    MapManager* Map() const;
    void UseBoard(MapManager* board) { board_ = board; }

private:
    MapManager* board_ = nullptr;
};
