#include "puzzle/FlowCalls.h"

#include <vector>

#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "screens/GuideManager.h"
#include "screens/SoundManager.h"
#include "screens/VandrelGameGUI.h"

namespace flow {

void ChangeBGM(const std::string& name) {
    if (auto* sound = SC::GetC<SoundManager>()) sound->ChangeBGM(name);
}
void SystemRestoreMusic() {
    if (auto* sound = SC::GetC<SoundManager>()) sound->SystemRestoreMusic();
}
void PlayBGM() {
    if (auto* sound = SC::GetC<SoundManager>()) sound->PlayBGM();
}

void StartGuide() {
    if (auto* guide = SC::GetC<GuideManager>()) guide->StartGuide();
}
bool InGuide() {
    auto* guide = SC::GetC<GuideManager>();
    return guide && guide->InGuide();
}

// The game screen's star row and buttons are class-wide: they do nothing
// before the screen exists.
void GameGUIStartInit() { VandrelGameGUI::StartInit(); }
void GameGUIShowBtn(bool show) { VandrelGameGUI::ShowBtn(show); }
void GameGUISubStar(std::int32_t index) { VandrelGameGUI::SubStar(index); }
void GameGUIAddStar(std::int32_t index) { VandrelGameGUI::AddStar(index); }

// The ads are built by their own service; until it answers this call the
// developer panel's simulated ad events go nowhere.
void AdmobCallback(const std::string&, const std::string&, const std::string&) {}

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
