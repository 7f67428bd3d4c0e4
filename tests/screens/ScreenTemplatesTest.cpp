// The shipped screen templates: every node a screen script looks for is
// there, and every message a label names is in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "engine/io/Files.h"
#include "engine/core/Json.h"
#include "screens/LanguageManager.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Checks the screen texts in two ways. The first test needs no running game: it reads the JSON in
// the source tree, gathers each language's message IDs into a set and walks each prefab's node
// tree to look its labels up there. The fixture tests run the game over the packed data and judge
// it by the log and by the text the labels show. A message file that can't be read, or has no
// "all" list, gives an empty set here.
std::set<std::string> MessageIDs(const std::string& language) {
    auto text = eng::Files::Read(std::string(VANDREL_SOURCE_DIR) + "/data/Sources/Config/Language/" + language +
                                 "/MessageConfig.json");
    std::set<std::string> ids;
    if (!text) return ids;
    eng::Json all = eng::JsonGet(eng::JsonValue::Parse(*text), "all");
    if (all)
        for (const eng::Json& entry : all->Items())
            if (eng::Json id = eng::JsonGet(entry, "ID")) ids.insert(id->AsString());
    return ids;
}

// Two empty sets would compare equal, so the English one must first be shown to hold something.
TEST(ScreenTemplates, EveryLabelsMessageIsInEnglishAndChinese) {
    const std::set<std::string> english = MessageIDs("English"), chinese = MessageIDs("Chinese");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english, chinese) << "both languages carry the same messages";
    int labels = 0;
    for (const auto& file : std::filesystem::directory_iterator(VANDREL_SOURCE_DIR "/data/Sources/Prefab/GUI")) {
        SCOPED_TRACE(file.path().filename().string());
        auto text = eng::Files::Read(file.path().string());
        ASSERT_TRUE(text);
        eng::Json root = eng::JsonValue::Parse(*text);
        ASSERT_TRUE(root);
        // A std::function held by name lets the lambda call itself for the children; it counts
        // into labels by reference.
        std::function<void(const eng::Json&)> walk = [&](const eng::Json& node) {
            if (eng::Json components = eng::JsonGet(node, "components"))
                for (const eng::Json& c : components->Items()) {
                    eng::Json type = eng::JsonGet(c, "type");
                    eng::Json id = eng::JsonGet(c, "textID");
                    // Only MyText components with a non-empty textID count as labels; other
                    // components are passed over uncounted.
                    if (!type || type->AsString() != "MyText" || !id || id->AsString().empty()) continue;
                    ++labels;
                    EXPECT_TRUE(english.count(id->AsString())) << id->AsString();
                }
            if (eng::Json children = eng::JsonGet(node, "children"))
                for (const eng::Json& child : children->Items()) walk(child);
        };
        walk(root);
    }
    // Guards against a walk that matches nothing and so would pass without checking a label.
    EXPECT_GT(labels, 20);
}

class ScreensMadeTest : public ScreenFixture {};

TEST_F(ScreensMadeTest, EveryScreenFindsAllItsNodesWithoutAnError) {
    // Drops the start-up's lines, so what is judged below was logged while these four screens were
    // made.
    log.Clear();
    for (const char* screen : {"GameGUI", "GameOverGUI", "GameSettingGUI", "GuideGUI"}) {
        Gui()->ShowGUI(screen);
        EXPECT_TRUE(WaitFor(screen)) << screen;
    }
    Step(2);
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty()) << ::testing::PrintToString(log.Texts(eng::LogLevel::Error));
    EXPECT_TRUE(log.Texts(eng::LogLevel::Warning).empty())
        << ::testing::PrintToString(log.Texts(eng::LogLevel::Warning));
}

TEST_F(ScreensMadeTest, ASecondLanguageRetextsTheLabels) {
    Gui()->ShowGUI("GameGUI");
    ASSERT_TRUE(WaitFor("GameGUI"));
    EXPECT_EQ(TextAt("GameGUI", "Btn/QuitBtn/Text"), "Quit");
    SC::GetC<LanguageManager>()->ChangeLanguage(Language::Chinese);
    Step(3);  // the table arrives on a later frame
    EXPECT_EQ(TextAt("GameGUI", "Btn/QuitBtn/Text"), "退出");
    EXPECT_EQ(TextAt("StartGUI", "Btn/StartBtn/Text"), "开始游戏");
    // Values are not messages: the level stays a number.
    EXPECT_EQ(TextAt("GameGUI", "Info/Level/Text"), "1");
}

}  // namespace
