#pragma once
// The jump animation: a person's move as a chain of hops, one onto each
// occupied cell in the line and a last one onto the free cell behind them,
// with a crouch, an arc and a landing pause per hop, timed by the kind of
// cell. Stepped-on pieces react; the completion callback runs once, after
// the last landing. Also the refused move (turn, crouch, the reason in a
// bubble), board effects and the stars of a won level. It reads the board
// and never changes it.
#include <string>

#include "board/JumpType.h"
#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "framework/Singleton.h"
#include "puzzle/rules/CRData.h"
#include "puzzle/MoveParam.h"
#include "puzzle/Square.h"

class AnimationManager : public Singleton<AnimationManager>, public eng::Tracked {
public:
    // The move being animated: its completion callback and the move.
    MoveEndAction AniEndCallback;
    MoveParam Param;

    // Tuning values: heights are local y within the board's parents, times
    // are seconds. Before configuration (and with an empty file) they hold
    // these values; once the file is read, a key it lacks gives 0.
    float Land_Floor_Y = 0.0f;
    float Land_Floor_Home_Y = 0.075f;
    float Land_Obs_Y = 0.5f;
    float Land_People_Y = 0.08f;
    float Land_Firend_Y = 0.08f;
    float Jump_AtHome_Height = 0.0f;
    float Jump_AtHome_Time = 0.0f;
    float Jump_AtObs_Height = 0.0f;
    float Jump_AtFloor_Time = 0.0f;
    float Jump_AtFloor_Height = 0.0f;
    float Jump_AtObs_Time = 0.0f;
    float Jump_AtPeople_Height = 0.0f;
    float Jump_AtPeople_Time = 0.0f;
    float Jump_AtFriend_Height = 0.0f;
    float Jump_AtFriend_Time = 0.0f;
    float Land_Floor_Time = 0.0f;
    float Land_Home_Time = 0.0f;
    float Land_Obs_Time = 0.0f;
    float Land_Friend_Time = 0.0f;
    float Land_People_Time = 0.0f;
    float ReadyJump_Floor_Time = 0.0f;
    float ReadyJump_HOME_Time = 0.0f;
    float ReadyJump_PEOPLE_Time = 0.0f;
    float ReadyJump_OBS_Time = 0.0f;
    float ReadyJump_FRIEND_Time = 0.0f;

    // The one refusal bubble shown now, if any.
    static inline eng::NodeRef TipNode;

    // Starts loading "Config\AnimationConfig" at once, outside the chain.
    void Init() override;
    // Reads the 25 tuning values from the configuration.
    void InitConfig();

    // Animates the person's move from (col, row) towards (targetCol,
    // targetRow) as the move logic planned it (MoveManager::PlanJump: start
    // cell, direction, neighbour, facing); animationEnd(param) runs when it
    // has landed. False (and "移动错误" logged, no callback ever) when the
    // plan has no start cell, no neighbour, or no person's node.
    bool Jump(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow,
              MoveEndAction animationEnd, const MoveParam& param, const JumpPlan& plan);
    // A refused move of the piece on (col, row): the sound "CantJump", then,
    // for a person, CantJump.
    void RefuseMove(std::int32_t col, std::int32_t row, const CRData& dir, bool person);
    // A friend block's node slides to pos in `time` seconds (a drop, a snap
    // back, a move the hint forbids), with the tweening layer's default easing.
    void SlideFriend(const eng::NodeRef& node, const eng::Vector3& pos, float time);
    // A refused move: the person turns towards dir, crouches and stands up
    // again, and a bubble gives the reason; input and buttons stay locked
    // for the crouch.
    void CantJump(std::int32_t col, std::int32_t row, const CRData& dir);
    // One hop: data is the mover's cell as the move began, startData the
    // cell it stands on, endData the next cell in the line.
    void JumpTo(const SquarePtr& data, const SquarePtr& startData, const SquarePtr& endData);
    // After a hop: the next hop, or the end of the move.
    void JumpOver(const SquarePtr& data, const SquarePtr& startData, const SquarePtr& endData);
    // The kind of a cell; `self` when it is the mover's own.
    JumpType GetJumpType(const SquarePtr& data, bool self = false) const;
    // The cell's position with its height replaced by the landing height.
    eng::Vector3 GetTargetPos(const SquarePtr& data) const;
    // Jump height and time, chosen by the start kind only.
    void GetJumpTimeAndH(JumpType jumpStartType, JumpType jumpEndType, float& jumpHeight,
                         float& jumpTime) const;
    float GetLandTime(JumpType type) const;
    float GetRedayJumpTime(JumpType type) const;
    void ReadyJump(eng::NodeRef people, JumpType type);
    void ReadyLand(eng::NodeRef people, JumpType type);
    // The reactions of a cell landed on / left.
    void Footboard_Down(const SquarePtr& data, JumpType type);
    void Footboard_Up(const SquarePtr& data, JumpType type);
    // Places a pooled effect under "GameParent" for `lifeTime` seconds.
    void Create3DEff(const std::string& name, eng::Vector3 pos, float lifeTime,
                     eng::Callback<void(eng::NodeRef)> callback = {});
    // "TreadStarEff" on every person standing at home.
    void StarEff();
    // Returns the refusal bubble to its pool and stops a move still being
    // animated: its completion will not come.
    void ClearAll();

    // Whether a move is being animated (from Jump until its completion).
    bool IsJumping() const { return jumping_; }

private:
    void OnAnimationConfig(const std::string& text);
    void OnTipNode(const eng::ParamArray& args);
    void OnTipNodeBack();
    // The person node moving, the node of `data` as the move began.
    eng::NodeRef mover_;
    eng::SequencePtr hop_;
    bool jumping_ = false;
    std::string tipText_;
    // The refused person's cell, over which the bubble shows.
    CRData tipCell_;
};

// Sets a boolean parameter on the node's animator, if it has one.
void SetAnimatorBool(const eng::NodeRef& node, const char* name, bool value);
