#pragma once
// On a background image: its height grows with the screen's shape, to
// (H − 1280) + DefaultHeight × k; its width stays.
#include "screens/AdaptionScript.h"

class AdaptionBG : public AdaptionScript {
public:
    // The rectangle's height as the template made it.
    float DefaultHeight = 0.0f;

    void Awake() override;
    void Reset() override;
};
