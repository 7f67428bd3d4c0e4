#pragma once
// The base of the adaption scripts: each registers with the screen manager
// when its node first becomes active, applies `Reset` then, again when the
// screen manager records a new screen size, and leaves when destroyed.
//
// k is how much taller the canvas is than the design: its height in canvas
// units (for the screen manager's screen size, through the canvas scaler of
// "Canvas") over the design height H. A canvas that matches the design's
// width makes that k = (h / w) / (H / W) for a screen w × h and a design
// W × H; a canvas that expands to hold the whole design is never less tall
// than it, so k >= 1 there and bars never move inwards. The safe-area
// insets (eng::Screen) are given in canvas units too.
#include "engine/scene/Component.h"

class AdaptionScript : public eng::Component {
public:
    virtual void Reset() = 0;
    void OnDestroy() override;

protected:
    void Register();
    // k of the screen manager's sizes; 1 when a size is not positive.
    static float Ratio();
    // The canvas's width over the design width W (1 when the canvas keeps
    // the design's width).
    static float WidthRatio();
    // The safe-area insets at the top and bottom in canvas units.
    static float SafeTop();
    static float SafeBottom();
    // Canvas units per screen pixel's inverse: the root canvas's scale
    // factor for the screen manager's screen size (width-matched without
    // a canvas scaler).
    static float ScaleFactor();
    // The design size (W, H); (720, 1280) without a screen manager.
    static float DesignWidth();
    static float DesignHeight();
};
