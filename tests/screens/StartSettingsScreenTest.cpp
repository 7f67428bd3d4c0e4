// The loading, start and settings screens.
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/io/Share.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UI.h"
#include "framework/ConfigManager.h"
#include "framework/GameTypeManager.h"
#include "screens/SoundManager.h"
#include "tests/framework/StartupFixture.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// Plays through the start, settings and loading screens and checks what the player sees against
// the stored role data, the audio sources and the log. The start and settings tests run the whole
// game over the packed data and press its buttons. The loading tests build a minimal data set
// instead, spoil one file of it and start up, so that a stop can be traced to that file. There the
// order matters: fresh fixture, good data, spoilt file, log capture, start.
class StartScreenTest : public ScreenFixture {};

TEST_F(StartScreenTest, AFirstLaunchShowsLevelOneAndNoGoldAndHidesTheLoadingScreen) {
    EXPECT_EQ(TextAt("StartGUI", "Info/Level/Text"), "1");
    EXPECT_EQ(TextAt("StartGUI", "Info/Gold/Text"), "0");
    EXPECT_FALSE(Gui()->GUIIsShow("LoadingGUI", true));
    // The screen texts come from the message table.
    EXPECT_EQ(TextAt("StartGUI", "Btn/StartBtn/Text"), "Play");
    Role()->SetRoleData("Gold", 75);
    // The stored level counts from 0 and the label from 1, so 3 shows as 4 and a first launch
    // shows 1. Both labels follow the role data without a frame being stepped.
    Role()->SetRoleData("Level", 3);
    EXPECT_EQ(TextAt("StartGUI", "Info/Gold/Text"), "75");
    EXPECT_EQ(TextAt("StartGUI", "Info/Level/Text"), "4");
}

TEST_F(StartScreenTest, PlayStartsTheLevelAndSettingsOpenOverTheStartScreen) {
    Click("StartGUI", "Btn/SettingBtn");
    EXPECT_TRUE(WaitFor("GameSettingGUI"));
    Click("GameSettingGUI", "Btn/BackBtn");
    // No wait is needed for hiding: Click itself steps a frame for the press and one for the
    // release.
    EXPECT_FALSE(Gui()->GUIIsShow("GameSettingGUI"));
    Click("StartGUI", "Btn/StartBtn");
    EXPECT_TRUE(WaitFor("GameGUI"));
    EXPECT_FALSE(Gui()->GUIIsShow("StartGUI"));
}

TEST_F(StartScreenTest, SettingsOpenedFromTheGameAfterTheStartScreenDrawAboveTheGameAndTakeItsTouches) {
    // The settings screen is made over the start screen, before the game's.
    Click("StartGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    Click("GameSettingGUI", "Btn/BackBtn");
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GameGUI"));
    Step(5);
    // Looked up while the game screen is uncovered; its centre is the point tested once the
    // settings lie over it.
    eng::Node* restart = At("GameGUI", "Btn/RestartBtn");
    ASSERT_NE(restart, nullptr);
    Click("GameGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    eng::NodeRef settings = Gui()->GetNode("GameSettingGUI");
    eng::NodeRef game = Gui()->GetNode("GameGUI");
    ASSERT_TRUE(settings && game);
    // A later sibling draws above an earlier one. The settings node was made first, so it passes
    // the game's only if showing a screen again also moves it up.
    EXPECT_GT(settings->GetSiblingIndex(), game->GetSiblingIndex());
    // The game's restart button lies under the settings screen's backdrop.
    eng::Graphic* hit = eng::UI::Raycast(PointOf(restart));
    ASSERT_NE(hit, nullptr);
    // rfind with position 0 is a starts-with test. The added slash keeps a node whose name merely
    // begins like the settings screen's from matching.
    EXPECT_EQ(hit->node()->Path().rfind(settings->Path() + "/", 0), 0u) << hit->node()->Path();
}

class SettingsScreenTest : public ScreenFixture {
protected:
    // Each test here begins with the settings open over the start screen. If the screen doesn't
    // come up, the fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        ScreenFixture::SetUp();
        Open();
    }
    void Open() {
        Click("StartGUI", "Btn/SettingBtn");
        ASSERT_TRUE(WaitFor("GameSettingGUI"));
    }
    // The false is what a flag that was never stored reads as, so an untouched toggle counts as
    // not off.
    bool Stored(const char* key) { return Role()->GetRoleData(key, false)->AsBool(); }
    // Which of a toggle's two nodes shows: "Off", "On", or what is wrong.
    std::string Showing(const std::string& toggle) {
        bool off = Shown("GameSettingGUI", "Setting/" + toggle + "/Off");
        bool on = Shown("GameSettingGUI", "Setting/" + toggle + "/On");
        // Exactly one node may show. Shown gives false for a missing node, so a toggle that lacks
        // both also ends up as "both or neither".
        return off == on ? "both or neither" : off ? "Off" : "On";
    }
    eng::AudioSource* Channel(const std::string& name) {
        for (auto* source : eng::Scene::FindComponents<eng::AudioSource>())
            if (source->node()->Name() == name) return source;
        return nullptr;
    }
};

TEST_F(SettingsScreenTest, EachToggleFlipsItsStoredFlagAndItsNodes) {
    struct Case {
        const char* toggle;
        const char* key;
    };
    // The flags are stored in the off sense: the first click stores true and shows Off, the second
    // stores false and shows On.
    for (Case c : {Case{"SoundBtn", "SoundOff"}, Case{"MusicBtn", "MusicOff"}, Case{"VibrationBtn", "VibrationOff"}}) {
        SCOPED_TRACE(c.toggle);
        EXPECT_EQ(Showing(c.toggle), "On");
        Click("GameSettingGUI", std::string("Setting/") + c.toggle);
        EXPECT_TRUE(Stored(c.key));
        EXPECT_EQ(Showing(c.toggle), "Off");
        Click("GameSettingGUI", std::string("Setting/") + c.toggle);
        EXPECT_FALSE(Stored(c.key));
        EXPECT_EQ(Showing(c.toggle), "On");
    }
}

TEST_F(SettingsScreenTest, TheFlagsSurviveARestartOfTheProgram) {
    Click("GameSettingGUI", "Setting/SoundBtn");
    Click("GameSettingGUI", "Setting/VibrationBtn");
    // The save folder is kept across the restart, so the flags can only come back from what was
    // saved there. Music was not clicked and must stay unset.
    RestartProgram();
    EXPECT_TRUE(Stored("SoundOff"));
    EXPECT_FALSE(Stored("MusicOff"));
    EXPECT_TRUE(Stored("VibrationOff"));
    // The restarted program stands at the start screen, so the settings have to be opened again
    // before their nodes can be read.
    Open();
    EXPECT_EQ(Showing("SoundBtn"), "Off");
    EXPECT_EQ(Showing("MusicBtn"), "On");
    EXPECT_EQ(Showing("VibrationBtn"), "Off");
}

TEST_F(SettingsScreenTest, SoundOffStopsTheEffectsButNotTheMusic) {
    auto* sound = SC::GetC<SoundManager>();
    // SetUp left the settings open; they are closed first so that the tap reaches the play button
    // beneath.
    Click("GameSettingGUI", "Btn/BackBtn");
    Click("StartGUI", "Btn/StartBtn");  // a level start plays the music
    ASSERT_TRUE(WaitFor("GameGUI"));
    Step(3);
    sound->PlaySoundByName("Jump", false);
    Step(2);
    // Counts the sources playing now, as effects and music. A clip with "BGM" in its name is
    // music; anything else, a source without a clip included, counts as an effect.
    auto playing = [&] {
        int effects = 0, music = 0;
        for (auto* source : eng::Scene::FindComponents<eng::AudioSource>()) {
            if (!source->isPlaying()) continue;
            (source->clip && source->clip->name.find("BGM") != std::string::npos ? music : effects) += 1;
        }
        return std::pair{effects, music};
    };
    auto before = playing();
    // Something must sound before the switch, or the zero afterwards would prove nothing. More
    // than one effect is allowed, but the music must be a single source.
    ASSERT_GE(before.first, 1) << "an effect plays";
    ASSERT_EQ(before.second, 1) << "the music plays";
    Click("GameGUI", "Btn/SettingBtn");
    ASSERT_TRUE(WaitFor("GameSettingGUI"));
    Click("GameSettingGUI", "Setting/SoundBtn");
    auto after = playing();
    EXPECT_EQ(after.first, 0);
    EXPECT_EQ(after.second, 1);
    // Switching sound on again starts nothing by itself.
    Click("GameSettingGUI", "Setting/SoundBtn");
    // The stopped effect isn't resumed; the next one has to be asked for. The music differs, as
    // its toggle restarts it below.
    EXPECT_EQ(playing().first, 0);
    // Music off and on again stops and restarts the music.
    Click("GameSettingGUI", "Setting/MusicBtn");
    EXPECT_EQ(playing().second, 0);
    Click("GameSettingGUI", "Setting/MusicBtn");
    EXPECT_EQ(playing().second, 1);
}

TEST_F(SettingsScreenTest, ShareAndRateOpenNothingRateIsRemembered) {
    log.Clear();
    Click("GameSettingGUI", "Btn/ShareBtn");
    // No share handler is set in this test, so the request ends in a log line.
    EXPECT_TRUE(log.Contains("no share sheet"));
    // A flag that was never stored may come back as null or as the missing value, and either will
    // do.
    EXPECT_TRUE(Role()->GetRoleData("IsAlreadyJumpToStore") == nullptr ||
                eng::IsMissing(Role()->GetRoleData("IsAlreadyJumpToStore")));
    Click("GameSettingGUI", "Btn/CommentBtn");
    EXPECT_TRUE(log.Contains("no store page"));
    // The flag is stored although no store page could be opened.
    EXPECT_TRUE(Stored("IsAlreadyJumpToStore"));
    EXPECT_TRUE(Gui()->GUIIsShow("GameSettingGUI"));
}

TEST_F(SettingsScreenTest, ShareHandsTheGameTitleToThePlatformsShareSheet) {
    std::vector<std::string> shared;
    eng::Share::SetHandler([&](const std::string& text) { shared.push_back(text); });
    Click("GameSettingGUI", "Btn/ShareBtn");
    // The handler holds a reference to the local list, so it is taken off before the list goes out
    // of scope. A failed Click returns only from Click, so this line is still reached.
    eng::Share::Reset();
    EXPECT_EQ(shared, std::vector<std::string>{"Vandrel"});
    EXPECT_TRUE(Gui()->GUIIsShow("GameSettingGUI"));
}

// ---- the loading screen when start-up cannot get through

class LoadingScreenTest : public StartupFixture {
protected:
    // Adds the packed loading screen to the test's data, since the failure text is read from that
    // screen, then makes the scene and steps ten frames. Call it after the data is written and
    // spoilt. The packed bundle must exist, because the read result is used directly.
    void Start() {
        WriteRaw("sources/prefab/gui/loadinggui.bundle",
                 *eng::Files::Read(VANDREL_BINARY_DIR "/data/sources/prefab/gui/loadinggui.bundle"));
        MakeScene(true);
        Step(10);
    }
    // A missing widget gives a marker instead of an empty string, so an empty result proves that
    // the text is there and blank.
    std::string FailText() {
        eng::NodeRef node = SC::GetC<GUIManager>()->GetNodeBase("LoadingGUI");
        eng::Node* text = node ? node->Find("FailText") : nullptr;
        auto* widget = text ? text->GetComponent<eng::Text>() : nullptr;
        return widget ? widget->text : "<no FailText>";
    }
};

TEST_F(LoadingScreenTest, AStoppedChainShowsAMessageInsteadOfLoadingForEver) {
    struct Case {
        const char* name;
        const char* file;         // the file spoilt
        const char* replacement;  // its new bytes; null: removed
        const char* line;         // the chain's log line
    };
    // Each case spoils one file of a start-up that would otherwise get through.
    const Case cases[] = {
        {"missing chain file", "Config/SoundConfig.aka", nullptr, "LoadTxtBaseFail:"},
        {"undecipherable chain file", "Config/SoundConfig.aka", "0123456789abcdef0123456789abcdef",
         "LoadTxtBaseDecryptFail:"},
        {"missing GameConfig", "Config/GameConfig.aka", nullptr, "LoadTxtBaseFail:"},
        {"missing ImageConfig", "Config/ImageConfig.aka", nullptr, "LoadTxtBaseFail:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case first tears that down and
        // builds a fresh fixture. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        WriteMinimalData();
        // Done after the minimal data is written, so that it replaces or removes a good file and
        // is the only thing wrong with the start-up.
        if (c.replacement) WriteRaw(c.file, c.replacement);
        else std::filesystem::remove(assets + "/" + c.file);
        // Made anew for each case, so a line logged by an earlier case can't satisfy this one.
        eng::LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(SC::GetC<ConfigManager>()->ChainStopped);
        EXPECT_FALSE(SC::GetC<ConfigManager>()->IsStart);
        EXPECT_TRUE(SC::GetC<GUIManager>()->GUIIsShow("LoadingGUI", true));
        EXPECT_NE(FailText(), "");
        EXPECT_NE(FailText(), "<no FailText>");
        // The file it stopped on is named (without its suffix, as the chain names it).
        std::string named = std::string(c.file).substr(0, std::string(c.file).rfind('.'));
        // The chain names files with backslashes: "Config/SoundConfig.aka" becomes
        // "Config\SoundConfig", which the failure text shows in brackets.
        std::replace(named.begin(), named.end(), '/', '\\');
        EXPECT_NE(FailText().find("(" + named + ")"), std::string::npos) << FailText();
    }
}

// Every file start-up needs, spoilt any way a player's copy can be, ends on
// the failure text naming the file, with an error line naming it too.
TEST_F(LoadingScreenTest, AnyUnusableStartUpFileIsNamedByTheFailureTextAndTheLog) {
    struct Case {
        const char* file;     // the packed file spoilt
        const char* text;     // its new plain text (enciphered for .aka files); null: raw bytes below
        const char* raw;      // raw bytes when text is null
        const char* named;    // how the log line and the failure text name it
    };
    // The cases cover empty text, JSON cut off midway, bytes that don't decipher, and lists that
    // parse but hold nothing. The expected name varies with the loader: chain files have
    // backslashes, the message table has slashes, and bundles go by the asset inside.
    const Case cases[] = {
        {"Config/GameConfig.aka", "", nullptr, "Config\\GameConfig"},
        {"Config/GameConfig.aka", "{\"DefaultGame\":\"Van", nullptr, "Config\\GameConfig"},
        {"Config/ImageConfig.aka", "", nullptr, "Config\\ImageConfig"},
        {"Config/ImageConfig.aka", "{\"all\":[", nullptr, "Config\\ImageConfig"},
        {"Config/SoundConfig.aka", "", nullptr, "Config\\SoundConfig"},
        {"Config/SoundConfig.aka", "{\"BGM\":[1,\"BG", nullptr, "Config\\SoundConfig"},
        {"Config/GameElementPath.aka", "", nullptr, "Config\\GameElementPath"},
        {"Config/GameElementPath.aka", "[{\"Path\":\"Assets/Sour", nullptr, "Config\\GameElementPath"},
        {"Config/GameElementPath.aka", nullptr, "0123456789abcdef0123456789abcdef", "Config\\GameElementPath"},
        {"Config/GameElementPath.aka", "[]", nullptr, "Config\\GameElementPath"},
        {"Config/Language/English/MessageConfig.aka", "", nullptr, "Config/Language/English/MessageConfig"},
        {"Config/Language/English/MessageConfig.aka", "{\"all\":[]}", nullptr, "Config/Language/English/MessageConfig"},
        {"sources/prefab/gameelement/map.bundle", nullptr, "{\"name\":", "Map.prefab"},
        {"sources/prefab/gui/vandrelstartgui.bundle", nullptr, "{\"name\":", "VandrelStartGUI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " as " + (c.text ? c.text : c.raw));
        TearDown();
        SetUp();
        WriteMinimalData();
        // Enciphering the bad text lets it pass decryption, so the fault is met when the content
        // is read. Raw bytes fail earlier, or spoil a bundle, which isn't enciphered.
        if (c.text) WriteAka(c.file, c.text);
        else WriteRaw(c.file, c.raw);
        eng::LogCapture log;
        Start();
        auto* configs = SC::GetC<ConfigManager>();
        EXPECT_TRUE(configs->ChainStopped);
        EXPECT_NE(configs->StoppedFile.find(c.named), std::string::npos) << configs->StoppedFile;
        bool logged = false;
        // One and the same error line has to begin with the prefix and name the file; two separate
        // lines don't count.
        for (const std::string& line : log.Texts(eng::LogLevel::Error))
            logged = logged || (line.find("Start-up stopped: ") == 0 && line.find(c.named) != std::string::npos);
        EXPECT_TRUE(logged) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(SC::GetC<GUIManager>()->GUIIsShow("LoadingGUI", true));
        EXPECT_NE(FailText().find(c.named), std::string::npos) << FailText();
        // The start screen must not have come up alongside the failure.
        EXPECT_FALSE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    }
}

// The counterpart of the cases above: the same data and the same ten frames with nothing spoilt
// get through, so the stops there come from the spoilt file.
TEST_F(LoadingScreenTest, AStartUpThatGetsThroughShowsNoFailure) {
    WriteMinimalData();
    eng::LogCapture log;
    Start();
    EXPECT_FALSE(SC::GetC<ConfigManager>()->ChainStopped);
    EXPECT_EQ(SC::GetC<ConfigManager>()->StoppedFile, "");
    EXPECT_TRUE(SC::GetC<ConfigManager>()->IsStartUpDone());
    // The text widget exists but is blank; a missing one would give the marker and fail here.
    EXPECT_EQ(FailText(), "");
    EXPECT_FALSE(log.Contains("Start-up stopped")) << ::testing::PrintToString(log.Texts());
}

}  // namespace
