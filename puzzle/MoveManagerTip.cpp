// MoveManager, the hint operations. The hints fill this file in; until
// then no hint ever runs.
#include "puzzle/MoveManager.h"

bool MoveManager::IsTiping() const { return false; }

bool MoveManager::CheckIsTipStep(std::int32_t, std::int32_t, std::int32_t, std::int32_t) const {
    return false;
}
