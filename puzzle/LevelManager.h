#pragma once
// Level numbering and level loading. For now it loads its reward table at
// start-up; loading and building the current level comes with the level flow.
#include <string>

#include "engine/Callback.h"
#include "framework/Singleton.h"

class LevelManager : public Singleton<LevelManager>, public eng::Tracked {
public:
    // Starts loading "Config\LevelConfig" at once, outside the configuration chain.
    void Init() override;
    // Called once by the start-up tail. Loading the player's level and
    // building its board arrive with the level flow; start-up already counts
    // its calls so the sequence can be checked.
    void InitGame();

    int initGameCalls = 0;

private:
    void OnLevelConfig(const std::string& text);
};
