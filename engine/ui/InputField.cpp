/*
 * Edits a line of UTF-8 text, treating whole characters, not bytes, as the unit for limits and
 * deletion. Typed input passes through ProcessText, which filters it by content type and limit;
 * text set by code is only cut to the limit. Changes then go to the child nodes through Refresh,
 * and to listeners unless the caller asked for silence. Focus is not stored here: UI holds the
 * single focused field, and each query asks it.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace eng {
namespace {

constexpr const char* kContentNames[] = {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"};

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits alone identify them.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Length of the UTF-8 sequence starting at s[i] (1 for a stray byte).
std::size_t SequenceLength(std::string_view s, std::size_t i) {
    // The byte at i counts whatever it is, so a loop stepping by this length always moves on.
    std::size_t n = 1;
    while (i + n < s.size() && IsContinuation(s[i + n])) ++n;
    return n;
}

int CountCharacters(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// Drops the trailing continuation bytes, then the byte that leads them: "aé" is 61 C3 A9 and loses
// A9 and C3, leaving "a".
void RemoveLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

// The first `limit` characters of s (all of it for limit <= 0).
std::string Cut(std::string s, int limit) {
    if (limit <= 0) return s;
    std::size_t i = 0;
    // Steps by whole sequences so the cut falls between characters: "héllo" with limit 2 keeps 3
    // bytes, "hé".
    for (int n = 0; i < s.size() && n < limit; ++n) i += SequenceLength(s, i);
    s.resize(i);
    return s;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void InputField::SetText(std::string value) {
    value = Cut(std::move(value), characterLimit);
    // Compared after the cut, so a longer value that shortens to the present text notifies nobody.
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = Cut(std::move(value), characterLimit);
    Refresh();
}

bool InputField::isFocused() const { return UI::Focused() == this; }

void InputField::ActivateInputField() {
    if (IsInteractable()) UI::SetFocus(this);
}

void InputField::DeactivateInputField() {
    // Without this check, switching off one field would take the focus away from another.
    if (!isFocused()) return;
    UI::SetFocus(nullptr);
}

// Needs a non-empty ch, as it reads ch[0]. The minus and point rules look at the text so far: "-"
// is taken only as the first character, and "1.5" refuses a second point.
bool InputField::Accepts(std::string_view ch) const {
    if (ch.size() == 1 && static_cast<unsigned char>(ch[0]) < 0x20) return false;
    const char c = ch[0];
    switch (contentType) {
        case ContentType::Standard: return true;
        case ContentType::Alphanumeric:
            return ch.size() == 1 && (IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        case ContentType::IntegerNumber:
            return ch.size() == 1 && (IsDigit(c) || (c == '-' && text_.empty()));
        case ContentType::DecimalNumber:
            return ch.size() == 1 && (IsDigit(c) || (c == '-' && text_.empty()) ||
                                      (c == '.' && text_.find('.') == std::string::npos));
    }
    return false;
}

void InputField::ProcessText(std::string_view typed) {
    if (!isFocused()) return;
    // Compared with the result at the end, so one call gives at most one notification, and typing
    // "a" then "\b" in the same call gives none.
    const std::string before = text_;
    bool ended = false;
    for (std::size_t i = 0; i < typed.size() && !ended;) {
        const std::size_t n = SequenceLength(typed, i);
        const std::string_view ch = typed.substr(i, n);
        i += n;
        if (ch == "\b" || ch == "\x7f") {
            RemoveLastCharacter(text_);
        } else if (ch == "\n" || ch == "\r") {
            // Anything typed after the Return in the same call is dropped.
            ended = true;
        } else if (Accepts(ch) && (characterLimit <= 0 || CountCharacters(text_) < characterLimit)) {
            text_.append(ch);
        }
    }
    if (text_ != before) {
        Refresh();
        onValueChanged.Invoke(text_);
    }
    // Comes after onValueChanged, so its listeners have seen the last change before the focus is
    // given up.
    if (ended) DeactivateInputField();
}

Text* InputField::TextComponent() const {
    Node* child = node() ? node()->Find(textComponent) : nullptr;
    return child && !textComponent.empty() ? child->GetComponent<Text>() : nullptr;
}

void InputField::Refresh() const {
    if (Text* t = TextComponent()) t->text = text_;
    Node* hint = node() && !placeholder.empty() ? node()->Find(placeholder) : nullptr;
    if (hint) hint->SetActive(text_.empty());
}

void InputField::OnPointerDown(Vector2 screenPoint) {
    Selectable::OnPointerDown(screenPoint);
    ActivateInputField();
}

// Deserialize changes the value without touching the children, so the loaded text is first shown
// here.
void InputField::Start() { Refresh(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Deserialize(const Json& f) {
    Selectable::Deserialize(f);
    fields::Read(f, "text", &text_);
    fields::ReadEnum(f, "contentType", kContentNames, &contentType);
    fields::Read(f, "characterLimit", &characterLimit);
    fields::Read(f, "textComponent", &textComponent);
    fields::Read(f, "placeholder", &placeholder);
    // The limit is read after the text, so the cut has to wait until both are known.
    text_ = Cut(std::move(text_), characterLimit);
}

Json InputField::Serialize() const {
    Json o = Selectable::Serialize();
    o->Set("text", JsonValue::String(text_));
    o->Set("contentType", JsonValue::String(kContentNames[int(contentType)]));
    o->Set("characterLimit", JsonValue::Int(characterLimit));
    o->Set("textComponent", JsonValue::String(textComponent));
    o->Set("placeholder", JsonValue::String(placeholder));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::InputField, InputField)
