// Message tables per language and the language switch.
#include <gtest/gtest.h>

#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

TEST(MessageFormat, PlaceholdersAndBraces) {
    struct Row {
        const char* text;
        std::vector<std::string> param;
        const char* out;
    };
    for (const Row& r : {Row{"Gold: {0}", {"120"}, "Gold: 120"},
                         Row{"{1}-{0}", {"a", "b"}, "b-a"},
                         Row{"{{0}} {0}", {"x"}, "{0} x"},
                         Row{"}}", {}, "}"},
                         Row{"{1}", {"only"}, "{1}"},  // a missing parameter stays as written
                         Row{"{x} {", {"a"}, "{x} {"},
                         Row{"plain", {"a"}, "plain"}})
        EXPECT_EQ(MessageManager::Format(r.text, r.param), r.out) << r.text;
}

class MessagesTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ConfigManager>();
        SC::GetC<ConfigManager>()->config = eng::JsonValue::Parse(R"({"IsAKA":true})");
        SC::InitClass<LanguageManager>();
        SC::InitClass<MessageManager>();
        messages = SC::GetC<MessageManager>();
        languages = SC::GetC<LanguageManager>();
        WriteAka("Config/Language/English/MessageConfig.aka",
                 R"({"all":[{"ID":"A","Language":"first"},{"ID":"A","Language":"second"},{"ID":"B"},
                    {"Language":"no id"},{"ID":"Gold","Language":"Gold: {0}"}]})");
        WriteAka("Config/Language/Chinese/MessageConfig.aka", R"({"all":[{"ID":"A","Language":"甲"}]})");
    }
    MessageManager* messages = nullptr;
    LanguageManager* languages = nullptr;
};

TEST_F(MessagesTest, BeforeItsTableIsInEveryMessageIsItsDefault) {
    EXPECT_EQ(messages->GetMessage("A"), "");
    EXPECT_EQ(messages->GetMessageWithDefault("A", "dflt"), "dflt");
}

TEST_F(MessagesTest, TheFirstEntryOfAnIdWinsAndIncompleteEntriesAreSkipped) {
    int ready = 0;
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));  // the same file, not fetched twice
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(3);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(messages->GetMessage("A"), "first");
    EXPECT_EQ(messages->GetMessage("B"), "");
    EXPECT_EQ(messages->GetMessage("Gold", {"120"}), "Gold: 120");
    EXPECT_EQ(messages->GetMessageWithDefault("Missing", "d"), "d");
    // A loaded table answers at once.
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));
    EXPECT_EQ(ready, 3);
}

TEST_F(MessagesTest, ChangingTheLanguageLoadsItsTable) {
    languages->ChangeLanguage(Language::English);  // the current one: nothing
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    languages->ChangeLanguage(Language::English, true);  // a first load goes anyway
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(3);
    languages->ChangeLanguage(Language::Chinese);
    EXPECT_EQ(languages->GetLanguage(), "Chinese");
    Step(3);
    EXPECT_EQ(messages->GetMessage("A"), "甲");
    languages->ChangeLanguage(Language::English, false, true);
    EXPECT_EQ(messages->GetMessage("A"), "first");  // kept from before
}

TEST(LanguageNames, ByNameOrNumber) {
    EXPECT_EQ(LanguageManager::ParseLanguage("English"), Language::English);
    EXPECT_EQ(LanguageManager::ParseLanguage("Chinese"), Language::Chinese);
    EXPECT_EQ(LanguageManager::ParseLanguage("0"), Language::English);
    EXPECT_EQ(LanguageManager::ParseLanguage("1"), Language::Chinese);
    for (const char* bad : {"", "english", "2", "-1", "1.0", " English"})
        EXPECT_FALSE(LanguageManager::ParseLanguage(bad)) << bad;
}

}  // namespace
