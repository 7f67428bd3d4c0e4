/*
 * Supplies the two hooks that the configuration store holds: one picks the language, the other
 * starts the game. StartGame prepares the services in order and then requests "Map"; OnMapCreated
 * receives the node as its first parameter, puts it at the origin and opens the start screen.
 */
#include "game/StartUp.h"

#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/GameElementManager.h"
#include "framework/SC.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/SmallManager.h"
#include "screens/GUIManager.h"
#include "screens/LanguageManager.h"

namespace StartUp {

namespace {

void OnMapCreated(const eng::ParamArray& param) {
    eng::NodeRef map = eng::ParamAt<eng::NodeRef>(param, 0);
    if (map) map->SetLocalPosition({0, 0, 0});
    if (auto* gui = SC::GetC<GUIManager>()) gui->ShowGUI("StartGUI");
}

}  // namespace

void Install(ConfigManager& configs) {
    configs.mLanguageAction = &SwitchLanguage;
    configs.mStartGameAction = eng::RunAction::From(&StartGame);
}

bool SwitchLanguage(const std::string& languageText) {
    auto language = LanguageManager::ParseLanguage(languageText);
    if (!language) return false;
    // A recognised language gives true even when no LanguageManager is registered.
    if (auto* languages = SC::GetC<LanguageManager>()) languages->ChangeLanguage(*language, true, false);
    return true;
}

void StartGame() {
    if (auto* small = SC::GetC<SmallManager>()) small->ShowGM();
    if (auto* map = SC::GetC<MapManager>()) map->InitGame();
    if (auto* levels = SC::GetC<LevelManager>()) levels->InitGame();
    auto* elements = SC::GetC<GameElementManager>();
    // Without this service no map is requested, so OnMapCreated never opens the start screen.
    if (!elements) {
        eng::Log::Error("ConfigManager.StartGame: no GameElementManager");
        return;
    }
    elements->CreateObjNoRecover("Map", eng::RunActionParam::From(&OnMapCreated), {});
}

}  // namespace StartUp
