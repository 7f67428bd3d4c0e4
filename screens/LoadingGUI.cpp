#include "screens/LoadingGUI.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"
#include "screens/MessageManager.h"
#include "screens/ScreenNodes.h"

ENG_REGISTER_COMPONENT(LoadingGUI)

namespace {
// Shown when the message table of the language is not in either (the chain
// may stop before it is).
constexpr const char* kChainStoppedDefault = "The game data could not be loaded. Please reinstall the game.";
}  // namespace

void LoadingGUI::Awake() {
    BaseGUI::Awake();
    if (auto* gui = SC::GetC<GUIManager>()) gui->AddGUIBase("LoadingGUI", node());
    auto* configs = SC::GetC<ConfigManager>();
    if (!configs) return;
    // The chain may have stopped before this screen's template arrived.
    if (configs->ChainStopped) ShowChainStopped();
    else configs->AddChainStopped(eng::RunAction::Bind(this, &LoadingGUI::ShowChainStopped));
}

void LoadingGUI::OnDestroy() {
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->RemoveChainStopped(eng::RunAction::Bind(this, &LoadingGUI::ShowChainStopped));
}

void LoadingGUI::ShowChainStopped() {
    auto* messages = SC::GetC<MessageManager>();
    std::string text =
        messages ? messages->GetMessageWithDefault("LoadingFailText", kChainStoppedDefault) : kChainStoppedDefault;
    screens::SetText(screens::FindText(node(), "FailText"), text);
    screens::SetShown(screens::FindNode(node(), "Text"), false);
}
