#include "puzzle/UIManager.h"

void UIManager::CheckStar(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
