#pragma once
// On a bar pinned to the top or the bottom of the screen: it moves up or
// down with the screen's shape, keeping its distance from that edge, and
// keeps clear of the safe-area inset at that edge (a notch, a home bar).
#include <cstdint>
#include <utility>

#include "screens/AdaptionScript.h"

enum class AdaPosHeight : std::int32_t { Top = 0, Bottom = 1 };

class AdaptionHeight : public AdaptionScript {
public:
    // Template field "adaPos": "Top", "Bottom" or the number.
    AdaPosHeight adaPos = AdaPosHeight::Top;
    // The world position (x, y) as the template made it.
    std::pair<float, float> DefaultPos{0.0f, 0.0f};

    void Awake() override;
    void Reset() override;
    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;
};
