#pragma once
// The guide screen of the teaching levels. Nothing on it takes a touch, so
// the board below stays playable; the pointing hand is a board node under
// "GameParent" that slides, over and over, from the piece to move to its
// target cell.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "screens/BaseGUI.h"

class VandrelGuideGUI : public BaseGUI {
public:
    // The hand, made from "GuideTipHand" on first use and kept.
    static inline eng::NodeRef Hand;
    // The running hand animation.
    static inline eng::SequencePtr handSequence;

    void Awake() override;
    void OnDisable() override;

    // Points the hand from (col, row) to (targetCol, targetRow).
    static void DoTip(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);
    // The endless 1.5 s cycle: hidden, 0.3 s, shown at the start, 0.2 s,
    // slides to the end in 0.5 s, rests 0.5 s.
    static void DoAni(eng::Vector3 startPos, eng::Vector3 endPos);

private:
    static void StopHand();
};
