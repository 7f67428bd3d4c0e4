#pragma once
// A text widget that shows a message of the current language, or a watched
// player value formatted through a message ("Gold: {0}" with the value at
// {0}). It registers with LanguageManager so a language switch re-texts it,
// and leaves LanguageManager and the value binding when it is destroyed.
//
// Template fields (besides Text's): "textID", "property", "defaultValue",
// "propType" ("Temporary", "Forever" or 0 / 1).
#include <string>

#include "engine/ui/Text.h"
#include "framework/Entity.h"

class MyText : public eng::Text {
public:
    std::string textID;
    // A watched player value to show; empty for a plain message.
    std::string property;
    // Shown as written while the player value is absent.
    std::string defaultValue;
    PropType propType = PropType::Temporary;
    // The entity watched: the role entity once the widget has started.
    Entity* entity = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    void ValueChange(Entity* changed);
    // Watches `newEntity` instead of the current entity.
    void ChangeEntity(Entity* newEntity);

    void Deserialize(const eng::Json& fields) override;
    eng::Json Serialize() const override;

private:
    // The value as the JSON writer puts it (a text in double quotes);
    // defaultValue as written when the value is absent.
    std::string ValueText() const;
    bool bound_ = false;
};
