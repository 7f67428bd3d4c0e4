#pragma once
// The player's choice of language. The choice is the stored player value
// "Language" ("English" or "Chinese"), written when the player picks one in
// the settings. At start-up the language is the stored choice; with none,
// the system's language when it is one the game has (eng::AppInfo::
// SystemLanguage: "zh…" is Chinese, "en…" English); else the configured one.
#include <optional>
#include <string>

#include "screens/LanguageManager.h"

namespace screens {

inline constexpr const char* kLanguageKey = "Language";

// The game's language for a system language name ("zh_CN.UTF-8", "zh-TW",
// "en-US"); none for any other language or an empty name.
std::optional<::Language> LanguageOfSystem(const std::string& systemLanguage);
// The start-up language: stored choice, then the system's, then `configured`.
::Language StartUpLanguage(::Language configured);
// Applies `language` at once (LanguageManager::ChangeLanguage) and stores it.
void ChooseLanguage(::Language language);

}  // namespace screens
