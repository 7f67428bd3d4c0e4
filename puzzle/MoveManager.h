#pragma once
// The move service: the rules of the puzzle. A person moves only by jumping
// in a straight line over one or more occupied cells to the first empty cell
// behind them; a friend block slides along its long axis as far as free
// cells allow. The rule operations read the board and never change it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "framework/Singleton.h"
#include "puzzle/MoveParam.h"
#include "puzzle/rules/CRData.h"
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

    // --- hints (MoveManagerTip.cpp) -----------------------------------------
    // The stored solution's next move while every move of the attempt so far
    // followed the solution; none once the player has left it or used it up.
    std::optional<std::array<std::int32_t, 4>> GetTipStep() const;
    // Whether (col, row) -> (targetCol, targetRow) is that next move.
    bool CheckIsTipStep(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                        std::int32_t targetRow) const;
    // A hint is running: "TipStep" > 0. Only the hinted move may run.
    bool IsTiping() const;
    // A hint may start: none running or switched off, no tutorial level,
    // and the solution has a next move.
    bool CheckCanStartTip() const;
    // Starts a batch of hinted moves (paid for by the caller) and marks the
    // first; hinted moves paid for in earlier attempts replay for free.
    void StartTip();
    // Marks the next move while a hint is running.
    void TipGame();
    // Marks one move: the block's target place or the person's blink, and
    // the arrow on the start cell.
    void DoTip(std::int32_t col, std::int32_t row, std::int32_t tagetCol, std::int32_t targetRow);
    // After every forward move that did not win: a hinted move counts down
    // the batch; any other move switches hints off for the attempt.
    void OneTipOver();
    // Hints off until the next attempt ("TipStep" = -1).
    void CantStartTip();

    // --- execution ---------------------------------------------------------
    // Whether the last MoveToTarget was the current hint step.
    bool IsTipStep = false;

    // A swipe on the person on crData, between two world points: a jump,
    // or the refusal when there is nowhere to jump; nothing for a swipe of
    // 0.01 or less.
    void CheckMovePeople(const eng::Vector3& startPos, const eng::Vector3& endPos, const CRData& crData);
    // Drags a friend block's node by the finger's travel along its axis,
    // clamped to [min, max] (world x of a horizontal block, z of a vertical
    // one). The board does not change.
    void MoveFriend(const eng::Vector3& startPos, const eng::Vector3& endPos, const SquarePtr& pickData,
                    float min, float max);
    // Turns a released block's dragged position into a move to the nearest
    // cell (an exact half going to the even cell), or a slide back.
    void CheckMoveFriend(const eng::Vector3& endPos, const CRData& crData);
    // Executes a decided move; `revoke` marks the undo of an earlier move.
    // The piece on (col, row) must have its node; otherwise "移动错误" is
    // logged and nothing changes. Refused while another move is still being
    // animated.
    void MoveToTarget(std::int32_t col, std::int32_t row, std::int32_t targetCol,
                      std::int32_t targetRow, bool revoke = false);
    // Locks input and buttons for a move, removing the hint and tutorial marks.
    void MoveStart();
    // Slides a block's node to the target cell in 0.2 s.
    void FriendMoveAni(const SquarePtr& data, std::int32_t targetCol, std::int32_t targetRow);
    // What a person's jump from (col, row) to (targetCol, targetRow) needs
    // from the rules: the start cell, the direction, its neighbour in that
    // direction (the first hop) and the facing.
    JumpPlan PlanJump(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow) const;
    // Applies a finished move.
    void MoveFinished(const MoveParam& param);
    // The refusal of a jump in direction dir: a sound and, for a person,
    // the refused-jump animation.
    void CantMoveToTarget(std::int32_t col, std::int32_t row, const CRData& dir);
    // Whether a person's move is being animated (from MoveToTarget to its
    // MoveFinished).
    bool IsMoving() const;

    // --- the board the rules read ------------------------------------------
    // The registered board service unless another board was given (the
    // level tools and the tests run the rules on a board of their own).
    MapManager* Map() const;
    void UseBoard(MapManager* board) { board_ = board; }

private:
    MapManager* board_ = nullptr;
};
