#pragma once
// The base of the adaption scripts: each registers with the screen manager
// when its node first becomes active, applies `Reset` then, again when the
// screen manager records a new screen size, and leaves when destroyed.
//
// With the screen size (w × h) and the design size (W × H) of the screen
// manager, k = (h / w) / (H / W): how much taller, relative to its width,
// the screen is than the design.
#include "engine/scene/Component.h"

class AdaptionScript : public eng::Component {
public:
    virtual void Reset() = 0;
    void OnDestroy() override;

protected:
    void Register();
    // k of the screen manager's sizes; 1 when a size is not positive.
    static float Ratio();
    // The design size (W, H); (720, 1280) without a screen manager.
    static float DesignWidth();
    static float DesignHeight();
};
