// MapManager, the hint markers. The hints fill this file in; until then
// there are no markers to remove.
#include "puzzle/MapManager.h"

void MapManager::ClearTipNode() {}
