#pragma once
// The game modes and the game state. Level flow arrives with the level
// rules; for now the service registers its mode and, once all configuration
// is in, loads each configured mode's own file.
#include <map>
#include <memory>
#include <string>

#include "engine/Callback.h"
#include "engine/Json.h"
#include "framework/Singleton.h"

enum class GameState : std::int32_t { START = 0, PAUSE = 1, OVER = 2, LOSE = 3 };

// A game mode; every event does nothing unless a mode overrides it.
class BaseMode {
public:
    BaseMode() = default;
    explicit BaseMode(std::string modeName) : name(std::move(modeName)) {}
    virtual ~BaseMode() = default;
    virtual void Init() {}

    std::string name;
    // The mode's own configuration file, parsed; none until loaded.
    eng::Json config;
};

class GameModeManager : public Singleton<GameModeManager>, public eng::Tracked {
public:
    BaseMode* nowMode = nullptr;
    std::map<std::string, std::unique_ptr<BaseMode>> mModeDic;
    GameState mState = GameState::START;

    // Registers "NormalMode" and asks to set the modes up after configuration.
    void Init() override;
    // Reads "ModeSetting" (comma-separated mode names) and loads the file
    // "Config/ModeConfig/<name>Config" of each registered one.
    void InitMode();

    BaseMode* GetMode(const std::string& name);
    BaseMode* GetCurrentMode() { return nowMode; }
    // After every completed move that is not an undo. For now it counts the
    // move ("MoveStep" + 1); the level flow adds the win test.
    void OneStepOverEvent();

private:
    void OnModeConfig(const std::string& modeName, const std::string& text);
};
