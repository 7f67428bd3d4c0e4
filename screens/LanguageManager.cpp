/*
 * Holds the current language and passes a change on to the registered widgets. ChangeLanguage
 * stores the new value, then asks MessageManager for its table; labels are refreshed by the
 * callback once that table is ready, while images are refreshed straight away. Widgets are held by
 * tracked pointers, and each add or remove also clears out the dead ones.
 */
#include "screens/LanguageManager.h"

#include <algorithm>
#include <charconv>

#include "framework/SC.h"
#include "screens/MessageManager.h"
#include "screens/MyImage.h"
#include "screens/MyText.h"

void LanguageManager::Init() {
    myLabelArray.clear();
    mySpriteArray.clear();
}

std::string LanguageManager::GetLanguage() const { return LanguageName(Language); }

void LanguageManager::ChangeLanguage(::Language language, bool isFirstLoad, bool doAnyway) {
    if (!isFirstLoad && !doAnyway && language == Language) return;
    // Set before the calls below, because MessageManager asks this class which language's table to
    // fetch.
    Language = language;
    if (auto* messages = SC::GetC<MessageManager>())
        messages->ChangeLanguage(eng::RunAction::Bind(this, &LanguageManager::ChangeLabelLanguage));
    ChangeSpriteLanguage();
}

namespace {
template <class T>
void Prune(std::vector<eng::TrackedPtr<T>>& list, const T* also = nullptr) {
    // With `also` left null, the second test matches nothing beyond the dead entries.
    std::erase_if(list, [also](const eng::TrackedPtr<T>& entry) { return !entry || entry.Get() == also; });
}

template <class T>
void AddOnce(std::vector<eng::TrackedPtr<T>>& list, T* widget) {
    Prune(list);
    if (widget && std::find(list.begin(), list.end(), widget) == list.end()) list.emplace_back(widget);
}
}  // namespace

// A refresh may create or destroy widgets: walk a copy.
void LanguageManager::ChangeLabelLanguage() {
    const auto labels = myLabelArray;
    for (const auto& label : labels)
        if (label) label->Refresh();
}

void LanguageManager::ChangeSpriteLanguage() {
    const auto sprites = mySpriteArray;
    for (const auto& sprite : sprites)
        if (sprite) sprite->Refresh(false);
}

void LanguageManager::AddLabel(MyText* label) { AddOnce(myLabelArray, label); }
void LanguageManager::RemoveLabel(MyText* label) { Prune(myLabelArray, static_cast<const MyText*>(label)); }
void LanguageManager::AddSprite(MyImage* sprite) { AddOnce(mySpriteArray, sprite); }
void LanguageManager::RemoveSprite(MyImage* sprite) { Prune(mySpriteArray, static_cast<const MyImage*>(sprite)); }

std::optional<::Language> LanguageManager::ParseLanguage(const std::string& text) {
    if (text == "English") return ::Language::English;
    if (text == "Chinese") return ::Language::Chinese;
    int number = -1;
    // The whole text has to be a number: "1" and "01" give Chinese, while "1x", "+1" and " 1" give
    // no language.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (number == 0) return ::Language::English;
    if (number == 1) return ::Language::Chinese;
    return std::nullopt;
}

std::string LanguageManager::LanguageName(::Language language) {
    // A value outside the enum is named "English" too.
    return language == ::Language::Chinese ? "Chinese" : "English";
}
