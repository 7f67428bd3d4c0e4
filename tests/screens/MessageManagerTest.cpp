// Message tables per language and the language switch.
#include <gtest/gtest.h>

#include "tests/screens/LanguageFixture.h"

namespace {

// Checks how MessageManager fills numbered placeholders in a text, and how the message and
// language services load, keep and switch one table per language. The formatting and language-name
// tests call static functions and need no services. The tests on MessagesTest first get small
// tables written, ask for a language, then step frames, since a table that is not loaded yet
// arrives on a later frame.
TEST(MessageFormat, PlaceholdersAndBraces) {
    struct Row {
        const char* text;
        std::vector<std::string> param;
        const char* out;
    };
    // Doubled braces are read first and stand for one: in "{{0}} {0}" the first 0 is plain text
    // between literal braces, and only the last item takes "x".
    for (const Row& r : {Row{"Gold: {0}", {"120"}, "Gold: 120"},
                         Row{"{1}-{0}", {"a", "b"}, "b-a"},
                         Row{"{{0}} {0}", {"x"}, "{0} x"},
                         Row{"}}", {}, "}"},
                         Row{"{1}", {"only"}, "{1}"},  // a missing parameter stays as written
                         Row{"{x} {", {"a"}, "{x} {"},
                         Row{"plain", {"a"}, "plain"}})
        EXPECT_EQ(MessageManager::Format(r.text, r.param), r.out) << r.text;
}

TEST(MessageFormat, MalformedItemsStayAsWritten) {
    // Here each call only has to return; the exact output is pinned below for five of these texts.
    for (const char* text : {"{", "}", "{0", "{0,5}", "{-1}", "{ 0}", "{99999999999999999999}", "{{{0}", "a}b{"})
        EXPECT_NO_FATAL_FAILURE(MessageManager::Format(text, {"p"})) << text;
    EXPECT_EQ(MessageManager::Format("{0", {"p"}), "{0");
    EXPECT_EQ(MessageManager::Format("{0,5}", {"p"}), "{0,5}");
    // The first two braces make one literal "{", and the remaining "{0}" is filled with "p".
    EXPECT_EQ(MessageManager::Format("{{{0}", {"p"}), "{p");
    EXPECT_EQ(MessageManager::Format("a}b{", {"p"}), "a}b{");
    // The index is too large even for 64 bits, so it must not wrap round to a valid one.
    EXPECT_EQ(MessageManager::Format("{99999999999999999999}", {"p"}), "{99999999999999999999}");
}

// A long message of unclosed items is filled in one pass: no character is
// looked at more than twice, however many items open and never close.
TEST(MessageFormat, OneMegabyteOfOpenBracesIsFilledInOnePass) {
    const std::size_t size = 1 << 20;
    std::string repeated;
    for (std::size_t i = 0; repeated.size() < size; ++i) repeated += (i % 2 ? "{1" : "{0");
    struct Row {
        std::string text;
        std::string out;
    };
    // 1048576 braces pair up into 524288. With "x" in front 1048575 remain: 524287 pairs and one
    // lone brace, kept as written. An empty out means only the length is compared.
    for (const Row& r : {Row{std::string(size, '{'), std::string(size / 2, '{')},
                         Row{"x" + std::string(size - 1, '{'), "x" + std::string((size - 1) / 2, '{') + "{"},
                         Row{repeated, ""}}) {
        std::size_t scanned = 0;
        std::string out = MessageManager::Format(r.text, {"a"}, &scanned);
        // Counting characters instead of timing the call keeps the result independent of the
        // machine's speed.
        EXPECT_LE(scanned, 2 * r.text.size());
        if (!r.out.empty()) EXPECT_EQ(out, r.out);
        else EXPECT_EQ(out.size(), r.text.size());  // "{0" and "{1" never close: kept
    }
}

class MessagesTest : public LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        WriteAka("Config/Language/English/MessageConfig.aka",
                 R"({"all":[{"ID":"A","Language":"first"},{"ID":"A","Language":"second"},{"ID":"B"},
                    {"Language":"no id"},{"ID":"Gold","Language":"Gold: {0}"}]})");
        WriteAka("Config/Language/Chinese/MessageConfig.aka", R"({"all":[{"ID":"A","Language":"甲"}]})");
    }
};

TEST_F(MessagesTest, BeforeItsTableIsInEveryMessageIsItsDefault) {
    EXPECT_EQ(messages->GetMessage("A"), "");
    EXPECT_EQ(messages->GetMessageWithDefault("A", "dflt"), "dflt");
}

TEST_F(MessagesTest, TheFirstEntryOfAnIdWinsAndIncompleteEntriesAreSkipped) {
    int ready = 0;
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));  // the same file, not fetched twice
    // No frame has run yet, so the second request joined the load under way; both callbacks still
    // run once it ends.
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(3);
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(messages->GetMessage("A"), "first");
    EXPECT_EQ(messages->GetMessage("B"), "");
    EXPECT_EQ(messages->GetMessage("Gold", {"120"}), "Gold: 120");
    EXPECT_EQ(messages->GetMessageWithDefault("Missing", "d"), "d");
    // A loaded table answers at once.
    messages->ChangeLanguage(eng::RunAction::From([&] { ++ready; }));
    // No step comes before this check, so the callback must have run inside the call.
    EXPECT_EQ(ready, 3);
}

TEST_F(MessagesTest, ChangingTheLanguageLoadsItsTable) {
    languages->ChangeLanguage(Language::English);  // the current one: nothing
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    languages->ChangeLanguage(Language::English, true);  // a first load goes anyway
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    Step(3);
    languages->ChangeLanguage(Language::Chinese);
    // The name changes at once, before the new table has arrived.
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
    // Matching is exact: case, a leading space or a number outside 0 and 1 gives an empty result,
    // not a default language.
    for (const char* bad : {"", "english", "2", "-1", "1.0", " English"})
        EXPECT_FALSE(LanguageManager::ParseLanguage(bad)) << bad;
}

}  // namespace
