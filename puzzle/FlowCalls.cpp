#include "puzzle/FlowCalls.h"

#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "screens/GuideManager.h"

namespace flow {

// The tutorial's pointer, the game screen and the ads' events arrive with
// their services; until then these do nothing.
void StartGuide() {}
void GameGUIStartInit() {}
void GameGUIShowBtn(bool) {}
void GameGUISubStar(std::int32_t) {}
void GameGUIAddStar(std::int32_t) {}
void AdmobCallback(const std::string&, const std::string&, const std::string&) {}

// A tutorial level: its number (from 1) is in the tutorial list.
bool InGuide() {
    auto* guide = SC::GetC<GuideManager>();
    auto* levels = SC::GetC<LevelManager>();
    if (!guide || !levels) return false;
    return guide->GetDataByID(std::to_string(std::int64_t{levels->GetNowLevel()} + 1)) != nullptr;
}

}  // namespace flow
