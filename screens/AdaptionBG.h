#pragma once
// On a background image: its height grows with the screen's shape, to
// (H − 1280) + DefaultHeight × k; its width grows with a canvas wider than
// the design (a landscape window), to DefaultWidth × the width ratio, and
// stays on a canvas of the design's width.
#include "screens/AdaptionScript.h"

class AdaptionBG : public AdaptionScript {
public:
    // The rectangle's height as the template made it.
    float DefaultHeight = 0.0f;
    float DefaultWidth = 0.0f;

    void Awake() override;
    void Reset() override;
};
