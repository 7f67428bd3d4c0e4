/*
 * Shows the level and the stored gold and leads into the game or the settings. Awake binds the
 * buttons and finds the texts before it registers the watchers that write to them, then has the
 * loading screen taken away.
 */
#include "screens/VandrelStartGUI.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/SC.h"
#include "puzzle/GameModeManager.h"
#include "screens/GUIManager.h"
#include "screens/ScreenNodes.h"

ENG_REGISTER_COMPONENT(VandrelStartGUI)

void VandrelStartGUI::Awake() {
    BaseGUI::Awake();
    eng::Node* root = node();
    screens::OnClick(root, "Btn/StartBtn", eng::RunAction::Bind(this, &VandrelStartGUI::StartGame));
    screens::OnClick(root, "Btn/SettingBtn", eng::RunAction::Bind(this, &VandrelStartGUI::SettingGame));
    Level = screens::FindText(root, "Info/Level/Text");
    GoldText = screens::FindText(root, "Info/Gold/Text");
    screens::Watch("Level", CustomCallBackDelelage::Bind(this, &VandrelStartGUI::ChangeLevel));
    screens::Watch("Gold", CustomCallBackDelelage::Bind(this, &VandrelStartGUI::GoldChange));
    // Comes last, so the loading screen goes only once the buttons and watchers are in place.
    if (auto* gui = SC::GetC<GUIManager>()) gui->StopLoadingGUI();
}

void VandrelStartGUI::ChangeLevel(Entity*) {
    screens::SetText(Level, screens::ShownLevel());
}

void VandrelStartGUI::GoldChange(Entity*) { screens::SetText(GoldText, screens::TextOf(screens::Stored("Gold"))); }

void VandrelStartGUI::StartGame() {
    // The same event the level-complete screen starts for its next attempt.
    if (auto* modes = SC::GetC<GameModeManager>()) modes->StartEvent("NormalMode");
}

void VandrelStartGUI::SettingGame() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI("GameSettingGUI");
}
