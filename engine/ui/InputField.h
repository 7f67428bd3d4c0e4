#pragma once
// A one-line text field.
//
// A press on the field focuses it (and ends the edit of any other focused
// field); typed text goes to the focused field (UI::TypeText, or the keys of
// eng::Input, see UI.h). Each change of the text runs onValueChanged with
// the new text; the end of an edit (Return, a press elsewhere, the field
// switched off, DeactivateInputField) runs onEndEdit with the text.
//
// The value is shown by the Text on the child at `textComponent` ("Text"),
// and the child at `placeholder` ("Placeholder") is switched on exactly while
// the value is empty.
//
// Template fields: "text", "contentType" ("Standard", "IntegerNumber",
// "DecimalNumber", "Alphanumeric"), "characterLimit" (0: none; counted in
// characters, not bytes), "textComponent", "placeholder", "interactable".
#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Text;

class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    std::string textComponent = "Text";
    std::string placeholder = "Placeholder";
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the value (cut to characterLimit); onValueChanged when it changed.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const;
    void ActivateInputField();
    // Ends the edit when focused: onEndEdit with the text.
    void DeactivateInputField();
    // Typed input while focused: characters the content type allows are
    // appended up to the limit, "\b" removes the last character, "\n" or
    // "\r" ends the edit; other control characters are ignored.
    void ProcessText(std::string_view typed);

    // The Text showing the value, or none.
    Text* TextComponent() const;

    void OnPointerDown(Vector2 screenPoint) override;
    void Start() override;
    void OnDisable() override;
    void Deserialize(const Json& fields) override;
    Json Serialize() const override;

private:
    bool Accepts(std::string_view ch) const;
    void Refresh() const;
    std::string text_;
};

}  // namespace eng
