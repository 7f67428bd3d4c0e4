/*
 * Points the player at the next solution move on teaching levels. StartGuide decides whether the
 * level qualifies and requests the guide screen; the hint itself waits for that screen's callback,
 * which leads to DoGuide.
 */
#include "screens/GuideManager.h"


#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MoveManager.h"
#include "screens/GUIManager.h"
#include "screens/VandrelGuideGUI.h"

void GuideManager::Init() {
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\GuideConfig", TextAction::Bind(this, &GuideManager::OnGuideConfig));
}

void GuideManager::OnGuideConfig(const std::string& text) {
    if (text.empty()) return;
    config = ReadAllList(text, "Config\\GuideConfig");
}

bool GuideManager::InGuide() {
    auto* levels = SC::GetC<LevelManager>();
    if (!levels) return false;
    // The level index counts from 0 but the IDs from 1, so index 4 looks up "5".
    return GetDataByID(std::to_string(static_cast<long long>(levels->GetNowLevel()) + 1)) != nullptr;
}

void GuideManager::StartGuide() {
    IsGuide = InGuide();
    if (!IsGuide) return;
    if (auto* gui = SC::GetC<GUIManager>())
        gui->ShowGUI("GuideGUI", GUICallback::Bind(this, &GuideManager::OnGuideShown));
}

void GuideManager::OnGuideShown(eng::NodeRef node) {
    // A null node means there is no screen to point on, so no hint is given.
    if (node) DoGuide();
}

void GuideManager::StopGuide() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->HideGUI("GuideGUI");
}

void GuideManager::DoGuide() {
    if (!IsGuide) return;
    auto* moves = SC::GetC<MoveManager>();
    if (!moves) return;
    // The four numbers of a step are handed on in their stored order.
    auto step = moves->GetTipStep();
    if (!step) return;
    VandrelGuideGUI::DoTip((*step)[0], (*step)[1], (*step)[2], (*step)[3]);
}
