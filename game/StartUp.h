#pragma once
// The parts of start-up that reach past the framework: what the
// configuration chain does with GameConfig's language, and the tail that
// runs once the chain is through (developer panel, camera and cell size,
// the player's level, the "Map" template, then the start screen).
#include <string>

class ConfigManager;

namespace StartUp {
// Gives the configuration store the language step and the start-up tail.
void Install(ConfigManager& configs);
// The language step: switches to the language the text names as a first
// load; false when it names none.
bool SwitchLanguage(const std::string& languageText);
// The tail: SmallManager.ShowGM, MapManager.InitGame, LevelManager.InitGame,
// then "Map" from the pools without recycling at (0, 0, 0) and "StartGUI".
void StartGame();
}  // namespace StartUp
