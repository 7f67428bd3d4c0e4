#pragma once
// The current language and the widgets that follow it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "framework/Singleton.h"

enum class Language : std::int32_t { English = 0, Chinese = 1 };

class MyText;
class MyImage;

class LanguageManager : public Singleton<LanguageManager>, public eng::Tracked {
public:
    // The current language; English until the configuration names one.
    ::Language Language = ::Language::English;
    // Registered widgets, each at most once, in registration order; a
    // widget that is gone reads null and is skipped.
    std::vector<eng::TrackedPtr<MyText>> myLabelArray;
    std::vector<eng::TrackedPtr<MyImage>> mySpriteArray;

    void Init() override;

    std::string GetLanguage() const;
    // Sets the language and has its message table made ready; nothing when
    // it is the current one and neither flag is set.
    void ChangeLanguage(::Language language, bool isFirstLoad = false, bool doAnyway = false);
    // Refresh on every registered text widget.
    void ChangeLabelLanguage();
    // Refresh without force on every registered image widget.
    void ChangeSpriteLanguage();
    void AddLabel(MyText* label);
    void RemoveLabel(MyText* label);
    void AddSprite(MyImage* sprite);
    void RemoveSprite(MyImage* sprite);

    // A language by its name ("English", exact case) or its number ("1").
    static std::optional<::Language> ParseLanguage(const std::string& text);
    static std::string LanguageName(::Language language);
};
