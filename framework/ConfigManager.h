#pragma once
// The configuration store: loads GameConfig, runs the configuration chain
// (GameConfig, language, image data, then every file a service registered,
// one after the other, then the after-configuration actions) and answers
// typed lookups into GameConfig.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "framework/ResourceManager.h"
#include "framework/Singleton.h"

class ConfigManager : public Singleton<ConfigManager>, public eng::Tracked {
public:
    // Files registered and not loaded yet, in registration order; a path is
    // a key at most once.
    std::vector<std::pair<std::string, TextAction>> loadArray;
    // Run once, in registration order, after the last registered file.
    std::vector<eng::RunAction> mAfterCallbackList;
    // Set when the chain has ended: a file registered from then on is
    // loaded at once instead of waiting for a chain that will not run again.
    bool IsStart = false;
    // Set when the chain has stopped on a file it could not use (missing,
    // empty, undecipherable, or a GameConfig it cannot read): start-up will
    // not get through, and the loading screen says so.
    bool ChainStopped = false;
    // What the game does with GameConfig's "Language" text as a first load:
    // false when the text names no language (the chain then stops). Set by
    // the composition root (game/StartUp.h); without it the step is skipped.
    std::function<bool(const std::string& languageText)> mLanguageAction;
    // The start-up tail after the chain (board, level, start screen). Set by
    // the composition root; without it the chain ends at IsStart.
    eng::RunAction mStartGameAction;

    void Init() override;

    // Registers a file of the chain; registering a path again replaces its
    // callback and keeps its place.
    void AddLoadArray(const std::string& path, TextAction callback);
    void AddAfterConfig(eng::RunAction callback);
    // Callbacks told once when the chain stops (see ChainStopped).
    void AddChainStopped(eng::RunAction callback);
    void RemoveChainStopped(const eng::RunAction& callback);
    // The chain cannot go on: sets ChainStopped and tells the callbacks.
    void StopChain();

    // Starts the chain with "Config\GameConfig".
    void LoadConfig();
    // One step of the chain: the next registered file, or the end.
    void DoLoadCallback();
    // The end of the chain: IsStart, then the start-up tail.
    void StartGame();

    eng::Json GetConfigValue(const std::string& propName);
    // The value of the first key of GameConfig equal to `name` (a JSON null
    // is returned as that null); `defaultValue` when no key matches.
    eng::Json GetV(const std::string& name, eng::Json defaultValue = nullptr);
    std::string GetVS(const std::string& key, const std::string& defaultValue = "");
    std::int32_t GetVI(const std::string& key, std::int32_t defaultValue = 0);
    float GetVF(const std::string& key, float defaultValue = 0.0f);
    bool GetVB(const std::string& key, bool defaultValue = false);

    // The conversions behind the typed lookups, from a value's compact JSON
    // text; shared with the game-mode lookups.
    static std::string TextOfJson(const std::string& jsonText);
    static std::int32_t IntOfJson(const std::string& jsonText);
    static float FloatOfJson(const std::string& jsonText);
    static bool BoolOfJson(const std::string& jsonText);

private:
    void OnGameConfig(const std::string& text);
    void OnImageData();
    void OnChainFile(const std::string& text);
    // The compact text of `key` in GameConfig; false when absent or null.
    bool LookupText(const std::string& key, std::string& text) const;

    std::vector<eng::RunAction> mChainStoppedList;
    TextAction mCurrentCallback;
    std::string mCurrentPath;
};
