#pragma once
// The in-level star counter (people standing on home cells, the temporary
// "Star") and the visibility of the game screen's buttons.
#include <cstdint>

#include "framework/Singleton.h"

class UIManager : public Singleton<UIManager> {
public:
    // A level attempt starts: "Star" = the people already at home, and the
    // game screen shows its buttons and redraws its star row.
    void StartInit();
    // A move of the piece on (col, row) to the target is about to be applied
    // (the board still has the mover on its start cell): a person leaving a
    // home loses its star, one landing on a home gains one.
    void CheckStar(std::int32_t col, std::int32_t row, std::int32_t targetCol, std::int32_t targetRow);
    // Only for a person on (col, row); never below 0.
    void SubStar(std::int32_t col, std::int32_t row);
    void AddStar(std::int32_t col, std::int32_t row);
    void ShowBtn(bool show);
};
