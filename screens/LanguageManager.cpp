#include "screens/LanguageManager.h"

#include <charconv>

#include "framework/SC.h"
#include "screens/MessageManager.h"

void LanguageManager::Init() {
    myLabelArray.clear();
    mySpriteArray.clear();
}

std::string LanguageManager::GetLanguage() const { return LanguageName(Language); }

void LanguageManager::ChangeLanguage(::Language language, bool isFirstLoad, bool doAnyway) {
    if (!isFirstLoad && !doAnyway && language == Language) return;
    Language = language;
    if (auto* messages = SC::GetC<MessageManager>())
        messages->ChangeLanguage(eng::RunAction::Bind(this, &LanguageManager::ChangeLabelLanguage));
    ChangeSpriteLanguage();
}

// The text and image widgets register here once they exist; until then
// there is nothing to refresh.
void LanguageManager::ChangeLabelLanguage() {}
void LanguageManager::ChangeSpriteLanguage() {}

std::optional<::Language> LanguageManager::ParseLanguage(const std::string& text) {
    if (text == "English") return ::Language::English;
    if (text == "Chinese") return ::Language::Chinese;
    int number = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (number == 0) return ::Language::English;
    if (number == 1) return ::Language::Chinese;
    return std::nullopt;
}

std::string LanguageManager::LanguageName(::Language language) {
    return language == ::Language::Chinese ? "Chinese" : "English";
}
