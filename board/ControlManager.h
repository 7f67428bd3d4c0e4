#pragma once
// The node script that turns touches on the board into moves. Reading the
// touch arrives with touch input; the input stop flag exists from the start.
#include "engine/Component.h"

class ControlManager : public eng::Component {
public:
    // The input stop flag: while set no board touch is read. Set when the
    // program starts; the first level start clears it.
    static inline bool stop = true;

    void Update(float dt) override;
};
