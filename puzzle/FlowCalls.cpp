#include "puzzle/FlowCalls.h"

#include <vector>

#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "screens/GUIManager.h"
#include "screens/GuideManager.h"

namespace flow {

// Music, the tutorial, the game screen and the ads are built by their own services; until they answer these
// calls the level flow runs without them.
void ChangeBGM(const std::string&) {}
void SystemRestoreMusic() {}
void PlayBGM() {}
void StartGuide() {}
void GameGUIStartInit() {}
void GameGUIShowBtn(bool) {}
void GameGUISubStar(std::int32_t) {}
void GameGUIAddStar(std::int32_t) {}
void AdmobCallback(const std::string&, const std::string&, const std::string&) {}

bool InGuide() {
    auto* guide = SC::GetC<GuideManager>();
    auto* levels = SC::GetC<LevelManager>();
    if (!guide || !levels) return false;
    return guide->GetDataByID(std::to_string(std::int64_t{levels->GetNowLevel()} + 1)) != nullptr;
}

void ShowGUI(const std::string& name) {
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI(name);
}

void HideGUI(const std::string& name) {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI(name);
}

void HideAllGUI() {
    auto* gui = SC::GetC<GUIManager>();
    if (!gui) return;
    std::vector<std::string> shown = gui->showGUIList;
    for (const std::string& name : shown) gui->HideGUIBase(name);
}

}  // namespace flow
