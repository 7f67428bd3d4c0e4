/*
 * Owns the game modes by name and forwards game events to the current one, nowMode. Init registers
 * the modes and hooks InitMode into the configuration chain, which loads a JSON file for each
 * listed mode that is registered. StartEvent selects a mode and starts it; the later events mostly
 * record a state and then call the matching mode method. The value getters search the mode's own
 * configuration first, then the general one, then use the caller's default.
 */
#include "puzzle/GameModeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/EntityManager.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"
#include "framework/TimerManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/NormalMode.h"
#include "puzzle/RevokeManager.h"
#include "screens/SoundManager.h"

void GameModeManager::Init() {
    // The map owns the modes, while nowMode is a plain pointer into it, so an entry must not be
    // removed or replaced while it is current.
    mModeDic["NormalMode"] = std::make_unique<NormalMode>("NormalMode");
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddAfterConfig(eng::RunAction::Bind(this, &GameModeManager::InitMode));
}

void GameModeManager::InitMode(eng::RunActionParam callback) {
    auto* configs = SC::GetC<ConfigManager>();
    std::string setting = configs ? configs->GetVS("ModeSetting", "NormalMode") : "NormalMode";
    std::vector<std::string> names;
    std::size_t start = 0;
    // Splits the setting at commas without trimming spaces. For "A,B" the comma is at 1, "A" is
    // stored, start becomes 2, and the next search finds no comma, so "B" is stored and the loop
    // ends. An empty setting gives one empty name.
    while (true) {
        std::size_t comma = setting.find(',', start);
        names.push_back(setting.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    eng::Log::Info("modeName " + std::to_string(names.size()));
    auto* resources = SC::GetC<ResourceManager>();
    for (const auto& name : names) {
        // A listed name with no registered mode is skipped, so its file is never requested.
        if (!mModeDic.count(name) || !resources) continue;
        resources->LoadJson("Config/ModeConfig/" + name + "Config",
                            TrackedText(this, [this, name, callback](const std::string& text) {
                                OnModeConfig(name, text, callback);
                            }));
    }
}

void GameModeManager::OnModeConfig(const std::string& modeName, const std::string& text,
                                   const eng::RunActionParam& callback) {
    auto it = mModeDic.find(modeName);
    if (it == mModeDic.end()) return;
    eng::Json parsed = eng::JsonValue::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        eng::Log::Error("Config/ModeConfig/" + modeName + "Config is not a JSON object");
        return;
    }
    // The configuration is stored before Init so that the mode can read it there, and the callback
    // runs only after both steps.
    it->second->config = parsed;
    it->second->Init();
    if (callback) callback({});
}

// --- events ------------------------------------------------------------------

void GameModeManager::StartEvent(const std::string& modeName) { StartMeth(modeName); }

void GameModeManager::StartMeth(const std::string& modeName) {
    eng::Log::Info(modeName);
    // The mode is selected before the music is looked up, because GetVS reads "BGM" from the
    // current mode's configuration.
    SetMode(modeName);
    auto* sound = SC::GetC<SoundManager>();
    if (sound) sound->ChangeBGM(GetVS("BGM", "BGM"));
    // The state is set before the mode's method is called, so code run by Start already sees
    // START. The other events that set a state keep the same order.
    mState = GameState::START;
    if (nowMode) nowMode->Start();
    if (sound) sound->SystemRestoreMusic();
    // Kept for the analytics of other games; nothing here reads them.
    auto* entities = SC::GetC<EntityManager>();
    Entity* role = entities ? entities->GetMe() : nullptr;
    if (role) {
        if (auto* timers = SC::GetC<TimerManager>())
            entities->SetCustomProp(role, "MissionStartTime", eng::JsonValue::Number(timers->GetTimeNow()));
        entities->SetCustomProp(role, "ReviveTimes", eng::JsonValue::Int(0));
    }
}

void GameModeManager::SetMode(const std::string& modeName) {
    auto it = mModeDic.find(modeName);
    // An unknown name is logged and leaves nowMode as it was.
    if (it == mModeDic.end()) {
        eng::Log::Error("GameModeManager: no mode named \"" + modeName + "\"");
        return;
    }
    nowMode = it->second.get();
}

void GameModeManager::RestartEvent() {
    if (nowMode) nowMode->Restart();
}

void GameModeManager::ContinueEvent() {
    if (auto* sound = SC::GetC<SoundManager>()) sound->PlayBGM();
    mState = GameState::START;
    if (nowMode) nowMode->Continue();
}

void GameModeManager::GamePauseEvent() {
    mState = GameState::PAUSE;
    if (nowMode) nowMode->Pause();
}

void GameModeManager::GameOverEvent() {
    mState = GameState::OVER;
    if (nowMode) nowMode->Over();
}

void GameModeManager::GameInterruptEvent() {
    // An interruption shares the OVER state with a normal end; only the mode method that is called
    // tells them apart.
    mState = GameState::OVER;
    if (nowMode) nowMode->Interrupt();
}

void GameModeManager::GameWinEvent() {
    // Winning leaves mState unchanged; GameSummaryEvent is what moves it to OVER.
    if (nowMode) nowMode->Win();
}

void GameModeManager::GameSummaryEvent(bool rankReward) {
    mState = GameState::OVER;
    if (nowMode) nowMode->Summary(rankReward);
}

void GameModeManager::GameLoseEvent() {
    mState = GameState::LOSE;
    if (nowMode) nowMode->Lose();
}

void GameModeManager::OneStepOverEvent() {
    if (nowMode) nowMode->OneStepOver();
}

void GameModeManager::CheckWinLoseEvent() {
    if (nowMode) nowMode->CheckWinLose();
}

void GameModeManager::ClearAll() {
    // The undo records and the board are cleared first, so StartLevel begins from an empty map.
    if (auto* revoke = SC::GetC<RevokeManager>()) revoke->ClearAll();
    if (auto* map = SC::GetC<MapManager>()) map->ClearAll();
    if (auto* levels = SC::GetC<LevelManager>()) levels->StartLevel();
}

void GameModeManager::Update(float dt) {
    if (nowMode) nowMode->Update(dt);
}

BaseMode* GameModeManager::GetMode(const std::string& name) {
    eng::Log::Info(name);
    auto it = mModeDic.find(name);
    return it == mModeDic.end() ? nullptr : it->second.get();
}

// --- values --------------------------------------------------------------------

eng::Json GameModeManager::GetModeV(const std::string& modeName, const std::string& name,
                                    eng::Json defaultValue) {
    auto it = mModeDic.find(modeName);
    BaseMode* mode = it == mModeDic.end() ? nullptr : it->second.get();
    // Without a loaded configuration for the mode, the default is returned at once and the general
    // configuration is not consulted.
    if (!mode || !mode->config || !mode->config->IsObject()) {
        eng::Log::Info("Config Is Null");
        return defaultValue;
    }
    eng::Json result;
    // The flag separates a key that is absent from one that is present with an empty value. Only
    // an absent key falls through to ConfigManager; a present one stops the search.
    bool found = false;
    for (const auto& [key, value] : mode->config->Members()) {
        if (key == name) {
            result = value;
            found = true;
            break;
        }
    }
    if (!found) {
        auto* configs = SC::GetC<ConfigManager>();
        result = configs ? configs->GetV(name, defaultValue) : defaultValue;
    }
    // A value that counts as missing gives way to the default, unless the default is missing too.
    if (eng::IsMissing(result) && !eng::IsMissing(defaultValue)) return defaultValue;
    return result;
}

eng::Json GameModeManager::GetV(const std::string& name, eng::Json defaultValue) {
    if (!nowMode) return defaultValue;
    return GetModeV(nowMode->name, name, defaultValue);
}

bool GameModeManager::CurrentText(const std::string& name, eng::Json defaultValue, std::string& text) {
    if (!nowMode) return false;
    eng::Json value = GetModeV(nowMode->name, name, std::move(defaultValue));
    // The value is passed on as JSON text, so the string BGM arrives with its quotes and the
    // number 5 as plain 5. The typed getters below convert that text back; false means only that
    // no mode is current.
    text = value ? value->Dump() : "null";
    return true;
}

std::string GameModeManager::GetVS(const std::string& name, const std::string& defaultValue) {
    std::string text;
    if (!CurrentText(name, eng::JsonValue::String(defaultValue), text)) return defaultValue;
    // Dump puts quotes around a string, and this removes every double quote in the text, so "BGM"
    // in quotes becomes plain BGM.
    text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
    return text;
}

std::int32_t GameModeManager::GetVI(const std::string& name, std::int32_t defaultValue) {
    std::string text;
    if (!CurrentText(name, eng::JsonValue::Int(defaultValue), text)) return defaultValue;
    // The default takes the same route through JSON text as a configured value, so both are
    // converted by the same rules.
    return ConfigManager::IntOfJson(text);
}

float GameModeManager::GetVF(const std::string& name, float defaultValue) {
    std::string text;
    if (!CurrentText(name, eng::JsonValue::Number(defaultValue), text)) return defaultValue;
    return ConfigManager::FloatOfJson(text);
}

bool GameModeManager::GetVB(const std::string& name, bool defaultValue) {
    std::string text;
    if (!CurrentText(name, eng::JsonValue::Bool(defaultValue), text)) return defaultValue;
    return ConfigManager::BoolOfJson(text);
}

eng::Json GameModeManager::GetTempModeV(const std::string& name, eng::Json defaultValue) {
    auto* entities = SC::GetC<EntityManager>();
    Entity* role = entities ? entities->GetMe() : nullptr;
    // Reads from the mode named in the role's "TempGameMode" property and leaves nowMode alone.
    // With no role or no such property, the default is returned.
    eng::Json modeName = role ? entities->GetCustomProp(role, "TempGameMode") : nullptr;
    if (eng::IsMissing(modeName)) return defaultValue;
    // A property that is not a string is turned into its JSON text and used as the mode name; if
    // no mode has that name, GetModeV returns the default.
    std::string text = modeName->IsString() ? modeName->AsString() : modeName->Dump();
    return GetModeV(text, name, std::move(defaultValue));
}
