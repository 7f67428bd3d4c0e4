#include "puzzle/LevelManager.h"

#include "engine/Log.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"

void LevelManager::Init() {
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\LevelConfig", TextAction::Bind(this, &LevelManager::OnLevelConfig));
}

void LevelManager::OnLevelConfig(const std::string& text) {
    config = ReadAllList(text, "Config\\LevelConfig");
}

void LevelManager::InitGame() { ++initGameCalls; }
