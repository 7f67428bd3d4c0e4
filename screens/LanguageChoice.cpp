/*
 * Picks the language at start-up by falling through three sources, and applies and stores a new
 * choice. A source that yields no known language passes the decision to the next.
 */
#include "screens/LanguageChoice.h"

#include <cctype>

#include "engine/io/AppInfo.h"
#include "framework/RoleData.h"
#include "framework/SC.h"

namespace screens {

std::optional<::Language> LanguageOfSystem(const std::string& systemLanguage) {
    std::string code;
    // Only the leading letters count, in lower case: "zh_CN.UTF-8" gives "zh", while "english"
    // stays whole and matches neither code.
    for (char c : systemLanguage) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (code == "zh") return ::Language::Chinese;
    if (code == "en") return ::Language::English;
    return std::nullopt;
}

::Language StartUpLanguage(::Language configured) {
    if (auto* role = SC::GetC<RoleData>()) {
        eng::Json stored = role->GetRoleData(kLanguageKey);
        // A stored value that is not a string, or names no language, falls through to the
        // system's.
        if (stored && stored->IsString())
            if (auto chosen = LanguageManager::ParseLanguage(stored->AsString())) return *chosen;
    }
    if (auto system = LanguageOfSystem(eng::AppInfo::SystemLanguage())) return *system;
    return configured;
}

void ChooseLanguage(::Language language) {
    if (auto* languages = SC::GetC<LanguageManager>()) languages->ChangeLanguage(language);
    if (auto* role = SC::GetC<RoleData>())
        role->SetRoleData(kLanguageKey, eng::JsonValue::String(LanguageManager::LanguageName(language)));
}

}  // namespace screens
