#pragma once
// The node script that turns touches on the board into moves. A press on a
// piece picks it (a ray cast on the board's layer); a person's swipe gives
// the jump direction on release; a friend block follows the finger along
// its axis while held and settles on release. The move service decides
// what happens; this script only picks, measures and hands over.
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "puzzle/rules/CRData.h"

class ControlManager : public eng::Component {
public:
    // The input stop flag: while set no board touch is read. Set when the
    // program starts; the first level start clears it.
    static inline bool stop = true;
    // Pieces are picked on this layer (mask 256) up to this distance.
    static constexpr int kPickLayerMask = 1 << 8;
    static constexpr float kPickDistance = 1000.0f;

    // The pointer's world position at the press, at the picked piece's depth.
    eng::Vector3 startPos;
    // The picked cell; (-1, -1) when nothing is picked.
    CRData pickData{-1, -1};
    // The lowest and highest position of a picked block along its axis.
    float firendMoveMin = 0.0f;
    float firendMoveMax = 0.0f;
    // A friend block is picked and may be dragged.
    bool startMoveFriend = false;

    static void Stop(bool value) { stop = value; }

    void Update(float dt) override;
    // The press: a ray cast through the pointer picks the piece hit.
    void StartPickItem();
    // Records the pick of a piece's node; nothing for a node no cell holds.
    void SetPickData(eng::Node* item);
    // The release: hands the gesture to the move service, clears the pick.
    void EndPickItem();
    // While held: drags a picked friend block.
    void MoveFriend();
    void ResetPickData();
};
