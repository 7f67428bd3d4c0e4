/*
 * Replaces the stored type on each call; an empty string stays empty.
 */
#include "framework/GameTypeManager.h"

void GameTypeManager::SetGameType(const std::optional<std::string>& str) {
    NowGameType = str ? *str : std::string("null");
}
