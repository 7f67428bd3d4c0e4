#pragma once
// The in-level star counter and the game screen's buttons; its operations
// arrive with the level flow.
#include <cstdint>

#include "framework/Singleton.h"

class UIManager : public Singleton<UIManager> {
public:
    // Corrects the star count for a move before the board applies it (the
    // level flow fills it).
    void CheckStar(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);
};
