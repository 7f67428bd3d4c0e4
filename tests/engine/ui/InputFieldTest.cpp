/*
 * Checks how a text field gains and loses focus, filters and limits what is typed, and reports
 * changes. Input comes by two routes: UI::TypeText goes straight to the focused field, while
 * injected keys and text pass through eng::Input and need a tick. The fixture records the two
 * events in separate lists, so that tests can compare exactly what was announced and in which
 * order.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class InputFieldTest : public test::UiFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, as it resets the engine and creates the canvas used
        // below.
        UiFixture::SetUp();
        Node* n = Widget("Level", canvas, {0, 0}, {300, 60});
        n->AddComponent<Image>();
        field = n->AddComponent<InputField>();
        label = Widget("Text", n, {0, 0}, {300, 60})->AddComponent<Text>();
        // The label covers the whole field; without this it could take the presses meant for the
        // field.
        label->raycastTarget = false;
        hint = Widget("Placeholder", n, {0, 0}, {300, 60});
        hint->AddComponent<Text>()->text = "Level";
        // The listeners write into members of the fixture. gtest destroys the fixture only after
        // TearDown, so the lists still exist while the engine is being reset.
        field->onValueChanged.AddListener(std::function<void(const std::string&)>(
            [this](const std::string& s) { changes.push_back(s); }));
        field->onEndEdit.AddListener(std::function<void(const std::string&)>(
            [this](const std::string& s) { ends.push_back(s); }));
        Engine::Tick(1.0f / 60);  // Start shows the (empty) value
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Node* hint = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, PressFocusesTypingEditsReturnEnds) {
    EXPECT_TRUE(hint->ActiveSelf());
    UI::TypeText("12");  // not focused yet: nothing
    EXPECT_EQ(field->text(), "");

    Tap({0, 0});
    ASSERT_TRUE(field->isFocused());
    UI::TypeText("12");
    // One call can mix characters and editing: 12 becomes 123, the backspace makes it 12 again,
    // then 124.
    UI::TypeText("3\b4");
    EXPECT_EQ(field->text(), "124");
    EXPECT_EQ(label->text, "124");
    EXPECT_FALSE(hint->ActiveSelf());
    // A call to TypeText announces its final value once, so the 123 in between is not seen.
    EXPECT_EQ(changes, (std::vector<std::string>{"12", "124"}));
    EXPECT_TRUE(ends.empty());

    UI::TypeText("\n");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"124"}));
}

TEST_F(InputFieldTest, PressElsewhereOrSwitchingOffEndsTheEdit) {
    Tap({0, 0});
    UI::TypeText("7");
    Tap({0, 400});  // nothing there
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"7"}));

    Tap({0, 0});
    Tap({0, 0});  // pressing the focused field again keeps the edit going
    // Still the single entry from the first edit.
    EXPECT_EQ(ends.size(), 1u);
    field->node()->SetActive(false);
    // Switching the node off ends the edit immediately, without a tick. The end is reported
    // although the text did not change, hence the second 7.
    EXPECT_EQ(ends, (std::vector<std::string>{"7", "7"}));
    EXPECT_EQ(UI::Focused(), nullptr);
}

TEST_F(InputFieldTest, TypedTextAndEditingKeysReachTheFocusedField) {
    // Focus can be given from code, without a press.
    field->ActivateInputField();
    // A window reports a key and then its character: the character is typed
    // once, the key itself types nothing.
    for (const char* key : {"4", "A", "Minus", "2"}) Input::InjectKey(key);
    Input::InjectText("4a-2");
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(field->text(), "4a-2");
    // A key with no character after it leaves the text alone. Backspace and Return below are
    // different: they act as keys.
    Input::InjectKey("A");
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(field->text(), "4a-2");
    Input::InjectKey("Backspace");
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(field->text(), "4a-");
    Input::InjectKey("Return");
    Engine::Tick(1.0f / 60);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"4a-"}));
}

TEST_F(InputFieldTest, ContentTypesAndLimits) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* result;
    };
    // Integers take a minus only at the front, so -12-3a.4 becomes -1234. Decimals take one point,
    // so 3.1.4- becomes 3.14. The limit counts characters, not bytes: three of the five Chinese
    // characters stay, though they fill nine bytes in UTF-8.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Ab 1-.\t", "Ab 1-."},
        {InputField::ContentType::IntegerNumber, 0, "-12-3a.4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4-", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "a-b_c9", "abc9"},
        {InputField::ContentType::Standard, 3, "关卡不存在", "关卡不"},
        {InputField::ContentType::IntegerNumber, 2, "12345", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The field is shared by all cases, so the previous result has to go before the next text
        // is typed.
        field->SetTextWithoutNotify("");
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->ActivateInputField();
        UI::TypeText(c.typed);
        EXPECT_EQ(field->text(), c.result);
    }
    // Backspace takes a whole character, not a byte.
    UI::TypeText("\b");
    // The last case left 12 in the field.
    EXPECT_EQ(field->text(), "1");
    field->contentType = InputField::ContentType::Standard;
    field->characterLimit = 0;
    // The text goes from 1 to two characters, then back to 1, then to empty. The third backspace
    // finds nothing to remove.
    UI::TypeText("关\b\b\b");
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, SettingTheTextFromCode) {
    field->characterLimit = 3;
    field->SetText("99999");
    // Text set from code is cut to the limit too, and the label shows it without waiting for a
    // tick.
    EXPECT_EQ(field->text(), "999");
    EXPECT_EQ(label->text, "999");
    field->SetText("999");  // no change, no notification
    field->SetTextWithoutNotify("");
    EXPECT_EQ(changes, (std::vector<std::string>{"999"}));
    // Setting text silently skips the listeners but still brings the placeholder back.
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(InputFieldTest, NonInteractableFieldTakesNoFocus) {
    field->interactable = false;
    Tap({0, 0});
    EXPECT_FALSE(field->isFocused());
    // The flag holds for calls from code as well as for presses.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, DestroyedWhileFocused) {
    field->ActivateInputField();
    field->node()->Destroy();
    Engine::Tick(1.0f / 60);
    // The focus must not go on pointing at a destroyed field, or the typing below would reach it.
    EXPECT_EQ(UI::Focused(), nullptr);
    UI::TypeText("1");  // goes nowhere
    Tap({0, 0});
}

}  // namespace
