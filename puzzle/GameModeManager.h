#pragma once
// The game modes and the game state: the registry of modes, the event
// methods other services call to start, restart, win or leave a level, and
// the lookups of per-mode configuration values.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "framework/Singleton.h"
#include "puzzle/BaseMode.h"

enum class GameState : std::int32_t { START = 0, PAUSE = 1, OVER = 2, LOSE = 3 };

class GameModeManager : public Singleton<GameModeManager>, public eng::Tracked {
public:
    // The current mode; none until the first level start, never cleared after.
    BaseMode* nowMode = nullptr;
    // Exactly one entry: "NormalMode".
    std::map<std::string, std::unique_ptr<BaseMode>> mModeDic;
    GameState mState = GameState::START;

    // Registers "NormalMode" and asks to set the modes up after configuration.
    void Init() override;
    // Reads "ModeSetting" (comma-separated mode names) and loads the file
    // "Config/ModeConfig/<name>Config" of each registered one; `callback`
    // (empty arguments) follows each mode's Init.
    void InitMode(eng::RunActionParam callback);
    void InitMode() { InitMode(eng::RunActionParam{}); }

    // --- events ------------------------------------------------------------
    void StartEvent(const std::string& modeName = "NormalMode");
    void StartMeth(const std::string& modeName);
    // Makes the registered mode of that name current; an unknown name is
    // logged and leaves the current mode as it is.
    void SetMode(const std::string& modeName);
    void RestartEvent();
    void ContinueEvent();
    void GamePauseEvent();
    void GameOverEvent();
    void GameInterruptEvent();
    void GameWinEvent();
    void GameSummaryEvent(bool rankReward = true);
    void GameLoseEvent();
    void OneStepOverEvent();
    void CheckWinLoseEvent();
    bool IsGame() const { return mState == GameState::START; }
    bool IsGameOver() const { return mState == GameState::OVER; }
    // The undo record, the board's nodes, then the board of the stored level
    // built again.
    void ClearAll();
    void Update(float dt);

    BaseMode* GetMode(const std::string& name);
    BaseMode* GetCurrentMode() { return nowMode; }

    // --- values of the current mode -----------------------------------------
    // The default while no mode is current (so every look-up made during
    // start-up gets its default).
    eng::Json GetV(const std::string& name, eng::Json defaultValue);
    // The text without its double quotes.
    std::string GetVS(const std::string& name, const std::string& defaultValue = "");
    // A text that does not read as a number gives 0, not the default.
    std::int32_t GetVI(const std::string& name, std::int32_t defaultValue = 0);
    float GetVF(const std::string& name, float defaultValue = 0.0f);
    // True for "1" or "true" in any case.
    bool GetVB(const std::string& name, bool defaultValue = false);
    // The value in the named mode's file, else in GameConfig, else the
    // default (a found value stays, a JSON null included, when the default is
    // none or null).
    eng::Json GetModeV(const std::string& modeName, const std::string& name, eng::Json defaultValue);
    // The value of the mode named by the role's "TempGameMode"; the default
    // when the role has none.
    eng::Json GetTempModeV(const std::string& name, eng::Json defaultValue);

private:
    void OnModeConfig(const std::string& modeName, const std::string& text,
                      const eng::RunActionParam& callback);
    // The compact text of the current mode's value; false without a mode.
    bool CurrentText(const std::string& name, eng::Json defaultValue, std::string& text);
};
