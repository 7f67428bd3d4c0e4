/*
 * Runs the start-up configuration as a chain of callbacks, each step starting the next. LoadConfig
 * leads to OnGameConfig, which stores the parsed file and has the image data loaded; OnImageData
 * then enters DoLoadCallback, which takes one registered file at a time and is entered again from
 * OnChainFile until none is left. The after-actions and StartGame follow. A file that fails to
 * load leads to StopChain instead. The typed lookups read the stored object and return their
 * defaults until it is there.
 */
#include "framework/ConfigManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "framework/GameTypeManager.h"
#include "framework/ImageManager.h"
#include "framework/SC.h"

namespace {
std::string Trim(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    // base() turns the backward search into the position just after the last character that is not
    // a space. For text of spaces alone, first is the end and last the beginning, so the test
    // below gives an empty string.
    auto last = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    return first < last ? std::string(first, last) : std::string();
}
}  // namespace

void ConfigManager::Init() {
    loadArray.clear();
    mAfterCallbackList.clear();
}

void ConfigManager::AddLoadArray(const std::string& path, TextAction callback) {
    if (IsStart) {
        // The chain is over; load the file on its own.
        if (auto* resources = SC::GetC<ResourceManager>()) resources->LoadJson(path, callback);
        return;
    }
    for (auto& entry : loadArray) {
        if (entry.first == path) {
            // The new callback takes over the old entry, so the file is still loaded once and in
            // its first place.
            entry.second = std::move(callback);
            return;
        }
    }
    loadArray.emplace_back(path, std::move(callback));
}

void ConfigManager::AddAfterConfig(eng::RunAction callback) { mAfterCallbackList.push_back(std::move(callback)); }

void ConfigManager::AddChainStopped(eng::RunAction callback) {
    if (callback) mChainStoppedList.push_back(std::move(callback));
}

void ConfigManager::RemoveChainStopped(const eng::RunAction& callback) {
    // Takes out all entries equal to the callback, so one that was added twice is gone after a
    // single call.
    std::erase(mChainStoppedList, callback);
}

// The flag is set before anyone is told, so a callback that calls StopChain again returns at once.
// The list is moved to a local first, which lets callbacks add or remove entries without
// disturbing the loop; an entry removed during the loop is still told.
void ConfigManager::StopChain() {
    if (ChainStopped) return;
    ChainStopped = true;
    std::vector<eng::RunAction> told = std::move(mChainStoppedList);
    mChainStoppedList.clear();
    for (const eng::RunAction& callback : told) callback();
}

void ConfigManager::LoadConfig() {
    auto* resources = SC::GetC<ResourceManager>();
    if (!resources) {
        eng::Log::Error("ConfigManager.LoadConfig: no ResourceManager");
        return;
    }
    resources->ConfigLoadJson("Config\\GameConfig", TextAction::Bind(this, &ConfigManager::OnGameConfig),
                              eng::RunAction::Bind(this, &ConfigManager::StopChain));
}

void ConfigManager::OnGameConfig(const std::string& text) {
    std::string error;
    eng::Json parsed = eng::JsonValue::Parse(text, &error);
    if (!parsed || !parsed->IsObject()) {
        // Without its main file the game cannot go on: start-up stays on the
        // loading screen, as for a file that cannot be read.
        eng::Log::Error("Config\\GameConfig is not a JSON object: " + (parsed ? std::string("wrong root") : error));
        StopChain();
        return;
    }
    // Stored before the steps below because GetVS and the other lookups read from it.
    config = parsed;

    // SetGameType is called in either case; a missing "DefaultGame" or one that is not a string
    // arrives as nullopt.
    if (auto* gameType = SC::GetC<GameTypeManager>()) {
        eng::Json defaultGame = config->Get("DefaultGame");
        if (defaultGame && defaultGame->IsString()) gameType->SetGameType(defaultGame->AsString());
        else gameType->SetGameType(std::nullopt);
    }

    // A missing "Language" reaches the action as an empty string, and the action decides whether
    // that stops the chain.
    std::string languageText = GetVS("Language", "");
    if (mLanguageAction && !mLanguageAction(languageText)) {
        eng::Log::Error("Config\\GameConfig: \"Language\" names no language: \"" + languageText + "\"");
        StopChain();
        return;
    }

    auto* images = SC::GetC<ImageManager>();
    if (!images) {
        eng::Log::Error("ConfigManager: no ImageManager");
        return;
    }
    images->InitData(eng::RunAction::Bind(this, &ConfigManager::OnImageData),
                     eng::RunAction::Bind(this, &ConfigManager::StopChain));
}

void ConfigManager::OnImageData() { DoLoadCallback(); }

void ConfigManager::DoLoadCallback() {
    // The list is tested afresh at each step, so a file registered by the callback of an earlier
    // one still joins the chain.
    if (!loadArray.empty()) {
        mCurrentPath = loadArray.front().first;
        // The entry is moved into the members and erased before the load starts. OnChainFile can
        // then find its callback even if the answer comes at once, and callbacks are free to
        // change loadArray.
        mCurrentCallback = std::move(loadArray.front().second);
        loadArray.erase(loadArray.begin());
        auto* resources = SC::GetC<ResourceManager>();
        if (!resources) return;
        resources->LoadJson(mCurrentPath, TextAction::Bind(this, &ConfigManager::OnChainFile),
                            eng::RunAction::Bind(this, &ConfigManager::StopChain));
        return;
    }
    // Callbacks may register more after-actions; walk by position.
    for (std::size_t i = 0; i < mAfterCallbackList.size(); ++i) {
        // A copy, because an action that registers another may make the vector move its elements
        // while this one is still running.
        eng::RunAction action = mAfterCallbackList[i];
        action();
    }
    StartGame();
}

void ConfigManager::OnChainFile(const std::string& text) {
    // Taken out of the member before the call, since DoLoadCallback below fills the member again
    // for the next file. The next load starts only after this callback has returned, so files are
    // handled strictly in order.
    TextAction callback = std::move(mCurrentCallback);
    mCurrentCallback = nullptr;
    if (callback) callback(text);
    DoLoadCallback();
}

void ConfigManager::StartGame() {
    // Set before the start action so that files it registers are loaded directly instead of being
    // queued.
    IsStart = true;
    if (mStartGameAction) mStartGameAction();
}

eng::Json ConfigManager::GetConfigValue(const std::string& propName) { return GetV(propName); }

eng::Json ConfigManager::GetV(const std::string& name, eng::Json defaultValue) {
    if (config && config->IsObject()) {
        for (const auto& [key, value] : config->Members())
            if (key == name) return value;
    }
    return defaultValue;
}

// A null value counts as absent here, so the typed lookups fall back to their default for it,
// whereas GetV returns the null itself.
bool ConfigManager::LookupText(const std::string& key, std::string& text) const {
    if (!config || !config->IsObject()) return false;
    eng::Json value = config->Get(key);
    if (eng::IsMissing(value)) return false;
    // A number is read as the file wrote it: 5.0 is the text "5.0", not 5.
    text = value->IsNumber() ? value->NumberText() : value->Dump();
    return true;
}

std::string ConfigManager::GetVS(const std::string& key, const std::string& defaultValue) {
    std::string text;
    return LookupText(key, text) ? TextOfJson(text) : defaultValue;
}

// The default is for an absent key only; a value that is present but is no whole number gives 0.
std::int32_t ConfigManager::GetVI(const std::string& key, std::int32_t defaultValue) {
    std::string text;
    return LookupText(key, text) ? IntOfJson(text) : defaultValue;
}

float ConfigManager::GetVF(const std::string& key, float defaultValue) {
    std::string text;
    return LookupText(key, text) ? FloatOfJson(text) : defaultValue;
}

// A value that is present but not recognized gives false, even when the default is true.
bool ConfigManager::GetVB(const std::string& key, bool defaultValue) {
    std::string text;
    return LookupText(key, text) ? BoolOfJson(text) : defaultValue;
}

// Takes off at most one quote at each end, so the JSON text "\"abc\"" becomes abc and a number
// such as 5.0 passes unchanged. Escape sequences inside are not decoded.
std::string ConfigManager::TextOfJson(const std::string& jsonText) {
    std::string text = jsonText;
    if (!text.empty() && text.front() == '"') text.erase(text.begin());
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
}

// from_chars accepts neither leading spaces nor a plus sign, so both are removed first. The whole
// text must then be used up: "+12" gives 12, while "5.0" stops at the point and gives 0. A number
// too large for 32 bits and a quoted number give 0 as well.
std::int32_t ConfigManager::IntOfJson(const std::string& jsonText) {
    std::string text = Trim(jsonText);
    if (!text.empty() && text.front() == '+') text.erase(text.begin());
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return 0;
    return value;
}

float ConfigManager::FloatOfJson(const std::string& jsonText) {
    std::string text = Trim(jsonText);
    if (!text.empty() && text.front() == '+') text.erase(text.begin());
    // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' ||
                          text.front() == '.'))
        return 0.0f;
    // Needed for "-inf" and "-nan", which pass the test of the first character and which
    // from_chars would accept.
    if (text.find_first_of("xXnN") != std::string::npos) return 0.0f;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    // The general format also takes exponents, so "1.5e2" gives 150. As with whole numbers,
    // anything left over or out of range gives 0.
    auto [stop, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || stop != end) return 0.0f;
    return value;
}

// True for "1" and for "true" in any mix of case; other text is false, including "1.0" and a
// "true" still in its JSON quotes.
bool ConfigManager::BoolOfJson(const std::string& jsonText) {
    std::string text = Trim(jsonText);
    if (text == "1") return true;
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}
