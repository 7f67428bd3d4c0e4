// The service registry and the start-up sequence, from SC::Init to the
// start screen, over packed files in a temporary streaming-assets folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ads/AdManager.h"
#include "ads/SDKManager.h"
#include "board/AnimationManager.h"
#include "engine/core/Log.h"
#include "framework/BindPropManager.h"
#include "framework/CParticleManager.h"
#include "framework/CameraManager.h"
#include "framework/ConfigManager.h"
#include "framework/DicHelper.h"
#include "framework/EntityManager.h"
#include "framework/GameElementManager.h"
#include "framework/GameTypeManager.h"
#include "framework/ImageManager.h"
#include "game/PlatformScene.h"
#include "game/StartUp.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "framework/RoleData.h"
#include "framework/SceneManager.h"
#include "framework/TimerComponent.h"
#include "framework/TimerManager.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/LevelManager.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"
#include "puzzle/RevokeManager.h"
#include "puzzle/UIManager.h"
#include "screens/GUIManager.h"
#include "screens/GuideManager.h"
#include "screens/LanguageManager.h"
#include "screens/MessageManager.h"
#include "screens/SoundManager.h"
#include "tests/framework/StartupFixture.h"

namespace {

// ---- the registry

struct Probe : Singleton<Probe> {
    static inline int inits = 0;
    // Starts at the value the test rejects, so it reads false only once an Init has looked itself
    // up and got null.
    static inline bool sawItselfDuringInit = true;
    void Init() override {
        ++inits;
        // Asks the registry for the very class being registered; the result is null because an
        // instance can be found only after its Init has returned.
        sawItselfDuringInit = SC::GetC<Probe>() != nullptr;
    }
};

// Left out of the registry by the tests, to show that looking a class up does not create it.
struct Unregistered : Singleton<Unregistered> {};

// Two services whose class names agree once their namespaces are dropped.
namespace first {
struct Twin : Singleton<Twin> {
    int value = 1;
};
}  // namespace first
namespace second {
// Holds a string where the other Twin holds an int, so handing out one as the other would read the
// wrong kind of object.
struct Twin : Singleton<Twin> {
    std::string text = "two";
};
}  // namespace second

// Works on the registry alone, without the temporary folder or the engine reset that
// StartupFixture brings.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The registry is static and outlives a test, so services left by an earlier one would
        // upset the counts and null checks below.
        SC::ResetForTests();
        // The counter is static too; without this the check for exactly one Init would depend on
        // which tests ran before.
        Probe::inits = 0;
    }
    void TearDown() override { SC::ResetForTests(); }
};

TEST_F(RegistryTest, RegisteringTwiceKeepsTheFirstInstance) {
    SC::InitClass<Probe>();
    Probe* first = SC::GetC<Probe>();
    ASSERT_NE(first, nullptr);
    SC::InitClass<Probe>();
    // The pointer shows that no second instance took the place of the first; the Init count shows
    // that the kept one was not set up again.
    EXPECT_EQ(SC::GetC<Probe>(), first);
    EXPECT_EQ(Probe::inits, 1);
}

TEST_F(RegistryTest, AServiceIsNotFoundDuringItsOwnInit) {
    SC::InitClass<Probe>();
    EXPECT_FALSE(Probe::sawItselfDuringInit);
    EXPECT_EQ(SC::GetC<Unregistered>(), nullptr);
    // The key is the bare class name: Probe lives in an unnamed namespace, yet it is filed as
    // "Probe".
    EXPECT_EQ(SC::sSingleClassDic.count("Probe"), 1u);
}

TEST_F(RegistryTest, AServiceIsNeverHandedOutAsAnotherClassOfTheSameName) {
    SC::InitClass<first::Twin>();
    ASSERT_NE(SC::GetC<first::Twin>(), nullptr);
    // The value 1 shows that the instance itself is in order before the second Twin competes for
    // its key.
    EXPECT_EQ(SC::GetC<first::Twin>()->value, 1);
    // The key "Twin" is taken: the other class is neither registered nor
    // given the first one's instance.
    SC::InitClass<second::Twin>();
    EXPECT_EQ(SC::GetC<second::Twin>(), nullptr);
    // The refused class leaves no entry of its own, so the count stays at one.
    EXPECT_EQ(SC::sSingleClassDic.size(), 1u);
}

TEST_F(RegistryTest, GetDataByIDMatchesTextIDsOnly) {
    Probe probe;
    probe.config = eng::JsonValue::Parse(R"([{"ID":"1","v":"a"},{"ID":"2","v":"b"},{"ID":3,"v":"c"}])");
    // JsonText gives JSON text, so a string comes back with its quotation marks: "b" is three
    // characters long.
    EXPECT_EQ(eng::JsonText(eng::JsonGet(probe.GetDataByID("2"), "v")), "\"b\"");
    EXPECT_EQ(probe.GetDataByID("3"), nullptr);  // a number "ID" never matches
    EXPECT_EQ(probe.GetDataByID("4"), nullptr);
    // An object is not an array of entries: even though it carries the wanted "ID" itself, it is
    // not returned as a match.
    probe.config = eng::JsonValue::Parse(R"({"ID":"1"})");
    EXPECT_EQ(probe.GetDataByID("1"), nullptr);
    // With no configuration at all the lookup must give null and not fail, since a service exists
    // before its file has arrived.
    probe.config = nullptr;
    EXPECT_EQ(probe.GetDataByID("1"), nullptr);
}

TEST_F(RegistryTest, ButtonLock) {
    EXPECT_FALSE(SC::BtnIsInteractable());
    // Switching the lock on is checked on the field itself; the checks for "off" before and after
    // go through BtnIsInteractable().
    SC::BtnInteractable(true);
    EXPECT_TRUE(SC::Btn_Interactable);
    SC::BtnInteractable(false);
    EXPECT_FALSE(SC::BtnIsInteractable());
}

TEST_F(RegistryTest, SmallManagerIsAbsentDuringItsInitYetLeavesTheGameServices) {
    // SmallManager registers the game services from its own Init; the
    // services it registers can therefore not find it, and all are there after.
    eng::Scene::Reset();
    SC::InitClass<ConfigManager>();
    SC::InitClass<ResourceManager>();
    // The eight services checked after SmallManager are not registered by this test; they can only
    // come from this call.
    SC::InitClass<SmallManager>();
    EXPECT_NE(SC::GetC<SmallManager>(), nullptr);
    EXPECT_NE(SC::GetC<GameModeManager>(), nullptr);
    EXPECT_NE(SC::GetC<MapManager>(), nullptr);
    EXPECT_NE(SC::GetC<LevelManager>(), nullptr);
    EXPECT_NE(SC::GetC<GuideManager>(), nullptr);
    EXPECT_NE(SC::GetC<MoveManager>(), nullptr);
    EXPECT_NE(SC::GetC<RevokeManager>(), nullptr);
    EXPECT_NE(SC::GetC<UIManager>(), nullptr);
    EXPECT_NE(SC::GetC<AnimationManager>(), nullptr);
    // The fixture's TearDown clears only the registry, so nodes the services made in the scene are
    // removed here.
    eng::Scene::Reset();
}

// ---- start-up

class StartupTest : public StartupFixture {
protected:
    // Steps until the chain has ended or `frames` have passed.
    void StepUntilStarted(int frames = 120) {
        // Ends silently when the frames run out, so callers check Started() themselves. The
        // default of 120 frames is two seconds of game time at 1/60 s each.
        for (int i = 0; i < frames && !Started(); ++i) Step();
    }
    // IsStart marks the end of the chain. Without a ConfigManager the answer is false, so this may
    // be called on an empty registry.
    static bool Started() {
        auto* configs = SC::GetC<ConfigManager>();
        return configs && configs->IsStart;
    }
    // Lists the files still waiting, in loading order. Entries leave the list as the chain takes
    // them, so its size also tells how far the chain got. ConfigManager must be registered, as the
    // pointer is not checked.
    static std::vector<std::string> Registered() {
        std::vector<std::string> paths;
        for (const auto& entry : SC::GetC<ConfigManager>()->loadArray) paths.push_back(entry.first);
        return paths;
    }
};

TEST_F(StartupTest, InitCreatesEveryServiceShowsTheLoadingScreenAndStartsTheChain) {
    // The files must exist before the scene does: adding GameManager to the Canvas starts the
    // program at once, and the first file is requested from there.
    WriteMinimalData();
    MakeScene(true);
    // No frame has been stepped yet, so everything checked from here on was done while the
    // component was being added.
    ASSERT_NE(SC::GameManager, nullptr);
    for (const char* name :
         {"ResourceManager", "DicHelper", "CHelper", "TimerManager", "ImageManager", "ConfigManager", "SDKManager",
          "LanguageManager", "MessageManager", "GUIManager", "BindPropManager", "EntityManager", "RoleData",
          "AdManager", "GameElementManager", "SceneManager", "SoundManager", "GameTypeManager", "CameraManager",
          "PoolManager", "SmallManager", "CParticleManager", "GameModeManager", "MapManager", "LevelManager",
          "GuideManager", "MoveManager", "RevokeManager", "UIManager", "AnimationManager"})
        EXPECT_EQ(SC::sSingleClassDic.count(name), 1u) << name;
    // The list above has 30 names, so together the checks say these services and no others. A new
    // service must be added to the list and to this number.
    EXPECT_EQ(SC::sSingleClassDic.size(), 30u);

    // The loading screen goes by its full name, before any configuration.
    EXPECT_EQ(SC::GetC<GUIManager>()->history, std::vector<std::string>{"LoadingGUI"});
    // MakeScene creates "Canvas" without children, so these three nodes were made during start-up.
    EXPECT_NE(eng::Scene::Find("Canvas/GUIParent"), nullptr);
    EXPECT_NE(eng::Scene::Find("Canvas/UIParent"), nullptr);
    EXPECT_NE(eng::Scene::Find("Canvas/SoundManager"), nullptr);
    // Files registered while the services were made, in their order; the
    // effect list only joins when the scene has an effect camera.
    EXPECT_EQ(Registered(), (std::vector<std::string>{"Config\\GameElementPath", "Config\\SoundConfig"}));
    // The after-configuration actions: the ad adapters, then the game modes.
    const auto& after = SC::GetC<ConfigManager>()->mAfterCallbackList;
    ASSERT_EQ(after.size(), 2u);
    // Two bound actions compare equal when object and method agree. The positions matter as well,
    // because the actions run in list order.
    EXPECT_EQ(after[0], eng::RunAction::Bind(SC::GetC<SDKManager>(), &SDKManager::InitData));
    EXPECT_EQ(after[1], eng::RunAction::Bind(SC::GetC<GameModeManager>(), &GameModeManager::InitMode));
    EXPECT_EQ(SC::GetC<ConfigManager>()->config, nullptr);  // GameConfig is on its way
}

TEST_F(StartupTest, TheChainRunsThroughToTheStartScreen) {
    WriteMinimalData();
    // Captured before the scene is made, so that lines logged while the services are created are
    // included.
    eng::LogCapture log;
    MakeScene(true);
    StepUntilStarted();
    ASSERT_TRUE(Started()) << ::testing::PrintToString(log.Texts());

    auto* configs = SC::GetC<ConfigManager>();
    // Each file leaves the list when its turn comes, so a finished chain leaves it empty.
    EXPECT_TRUE(configs->loadArray.empty());
    EXPECT_EQ(SC::GetC<GameTypeManager>()->NowGameType, "Vandrel");
    EXPECT_EQ(SC::GetC<LanguageManager>()->Language, Language::English);
    EXPECT_NE(SC::GetC<SoundManager>()->config, nullptr);  // its file went to its callback
    // The first after-configuration action ran, and only once; the LevelManager count below does
    // the same for the tail that starts the game.
    EXPECT_EQ(SC::GetC<SDKManager>()->initDataCalls, 1);
    EXPECT_EQ(SC::GetC<LevelManager>()->initGameCalls, 1);
    EXPECT_TRUE(ControlManager::stop);  // no board input before a level starts

    // "Map" comes from the pool once its template is in; then the start screen.
    Step(30);
    auto* gui = SC::GetC<GUIManager>();
    EXPECT_EQ(gui->history, (std::vector<std::string>{"LoadingGUI", "VandrelStartGUI"}));
    // The query uses the short name while the history holds it with the game type in front:
    // "Vandrel" and "StartGUI" give "VandrelStartGUI".
    EXPECT_TRUE(gui->IsGUIShow("StartGUI"));
    // Loads outside the chain arrived on their own.
    EXPECT_NE(SC::GetC<LevelManager>()->GetDataByID("0"), nullptr);
    EXPECT_NE(SC::GetC<GuideManager>()->GetDataByID("1"), nullptr);
    EXPECT_NE(SC::GetC<AnimationManager>()->config, nullptr);
    // The argument takes the place of {0} in the template "Hi {0}".
    EXPECT_EQ(SC::GetC<MessageManager>()->GetMessage("Hello", {"you"}), "Hi you");
    EXPECT_NE(SC::GetC<GameModeManager>()->GetMode("NormalMode")->config, nullptr);
    EXPECT_FALSE(log.Contains("LoadTxtBaseFail")) << ::testing::PrintToString(log.Texts());
}

// One file of the chain that cannot be read stops start-up there: what
// follows it never runs and the loading screen stays.
TEST_F(StartupTest, AMissingChainFileStopsTheChainWithItsFailureLine) {
    // The three files fail at different points: before any configuration is known, before the
    // registered files, and at the last registered file.
    for (const char* missing : {"Config/GameConfig.aka", "Config/ImageConfig.aka", "Config/SoundConfig.aka"}) {
        SCOPED_TRACE(missing);
        // The framework sets up only once per test, so each round does it by hand. It needs a
        // fresh registry, engine and folder, or the state of the previous round would decide the
        // result.
        TearDown();
        SetUp();
        WriteMinimalData();
        std::filesystem::remove(assets + "/" + missing);
        eng::LogCapture log;
        MakeScene(true);
        StepUntilStarted();
        EXPECT_FALSE(Started());
        // The line names the file by its URL with forward slashes, although SoundConfig, for one,
        // is registered with a backslash.
        EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseFail:" + Url(missing)))
            << ::testing::PrintToString(log.Texts());
        // Neither the after-configuration actions nor the tail may run on a partly loaded
        // configuration.
        EXPECT_EQ(SC::GetC<SDKManager>()->initDataCalls, 0);
        EXPECT_EQ(SC::GetC<LevelManager>()->initGameCalls, 0);
        EXPECT_EQ(SC::GetC<GUIManager>()->history, std::vector<std::string>{"LoadingGUI"});
    }
}

TEST_F(StartupTest, AnEmptyChainFileStopsTheChainWithoutAFailureLine) {
    // An empty text enciphered, and a file of no bytes at all.
    for (bool enciphered : {true, false}) {
        SCOPED_TRACE(enciphered);
        TearDown();
        SetUp();
        WriteMinimalData();
        // The two kinds of emptiness are put in different files, so the test also covers two
        // stopping points: ImageConfig before the registered files and SoundConfig among them.
        if (enciphered) WriteAka("Config/ImageConfig.aka", "");
        else WriteRaw("Config/SoundConfig.aka", "");
        eng::LogCapture log;
        MakeScene(true);
        StepUntilStarted();
        EXPECT_FALSE(Started());
        EXPECT_FALSE(log.Contains("LoadTxtBaseFail"));
        // A file of no bytes counts as empty text and not as a block that failed to decipher.
        EXPECT_FALSE(log.Contains("LoadTxtBaseDecryptFail"));
        // Stopped at ImageConfig nothing registered was taken; at SoundConfig
        // only the template list was.
        EXPECT_EQ(Registered().size(), enciphered ? 2u : 0u);
        // In the second round the list is already empty, yet the actions must not run: a file
        // taken from the list does not count as loaded until its text has been accepted.
        EXPECT_EQ(SC::GetC<SDKManager>()->initDataCalls, 0);
    }
}

TEST_F(StartupTest, AnUndecipherableFileIsLoggedWithItsUrlAndStopsTheChain) {
    // The same text as the good SoundConfig, so the key is the only thing wrong with this file.
    auto foreign = CHelper::AESEncrypt(R"({"BGM":[1,"BGM.mp3"]})", std::string(32, 'k'));
    ASSERT_TRUE(foreign);
    // Not a whole number of cipher blocks; enciphered under another key.
    for (const std::string& bytes : {std::string(33, 'x'), *foreign}) {
        TearDown();
        SetUp();
        WriteMinimalData();
        // The 33 bytes are two AES blocks of 16 and one byte over, which no padded cipher text can
        // be. The foreign block has a valid length and fails only on its key.
        WriteRaw("Config/SoundConfig.aka", bytes);
        eng::LogCapture log;
        MakeScene(true);
        StepUntilStarted();
        EXPECT_FALSE(Started());
        EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseDecryptFail:" + Url("Config/SoundConfig.aka")))
            << ::testing::PrintToString(log.Texts());
        // The callback that stores the configuration got nothing usable, so SoundManager keeps its
        // null.
        EXPECT_EQ(SC::GetC<SoundManager>()->config, nullptr);
    }
}

TEST_F(StartupTest, GameConfigThatIsNoJsonObjectStopsTheChain) {
    // The first text does not parse at all; the second is valid JSON but an array. Both end in the
    // same log line, because the settings are looked up by member name.
    for (const char* text : {"{not json", "[1,2]"}) {
        SCOPED_TRACE(text);
        TearDown();
        SetUp();
        // The text is enciphered like a good one, so deciphering succeeds and the refusal comes
        // from the JSON check.
        WriteMinimalData(text);
        eng::LogCapture log;
        MakeScene(true);
        StepUntilStarted();
        EXPECT_FALSE(Started());
        EXPECT_TRUE(log.Contains("Config\\GameConfig is not a JSON object"));
        EXPECT_EQ(SC::GetC<ConfigManager>()->config, nullptr);
    }
}

TEST_F(StartupTest, ALanguageNamingNoLanguageStopsTheChain) {
    // An unknown name, a known name in the wrong case, a number that stands for no language, and
    // an empty name. Matching is therefore exact and numbers are checked for range.
    for (const char* language : {R"("French")", R"("english")", "7", R"("")"}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        // The value is spliced in raw, which is why the strings in the list carry their own
        // quotation marks and 7 does not.
        WriteMinimalData(std::string(R"({"DefaultGame":"Vandrel","IsAKA":true,"Language":)") + language + "}");
        eng::LogCapture log;
        MakeScene(true);
        StepUntilStarted();
        EXPECT_FALSE(Started());
        EXPECT_TRUE(log.Contains("names no language"));
        // GameElementPath and SoundConfig are both still waiting, so the language is settled
        // before any registered file is loaded.
        EXPECT_EQ(Registered().size(), 2u);
    }
}

TEST_F(StartupTest, ALanguageMayBeNamedByItsNumber) {
    // The number 1 selects Chinese, and the message file is then looked for in the folder with the
    // language's name, not its number.
    WriteMinimalData(R"({"DefaultGame":"Vandrel","IsAKA":true,"Language":1})");
    WriteAka("Config/Language/Chinese/MessageConfig.aka", R"({"all":[{"ID":"Hello","Language":"你好"}]})");
    MakeScene(true);
    StepUntilStarted();
    ASSERT_TRUE(Started());
    EXPECT_EQ(SC::GetC<LanguageManager>()->Language, Language::Chinese);
    // The messages load beside the chain and may arrive after IsStart is set, so a few more frames
    // are needed.
    Step(5);
    EXPECT_EQ(SC::GetC<MessageManager>()->GetMessage("Hello"), "你好");
}

TEST_F(StartupTest, WithoutDefaultGameTheGameTypeIsNull) {
    WriteMinimalData(R"({"Language":"English","IsAKA":true})");
    MakeScene(true);
    StepUntilStarted();
    ASSERT_TRUE(Started());
    // The missing member yields the four-letter text "null", not an empty string, so a comparison
    // against "" would not detect it.
    EXPECT_EQ(SC::GetC<GameTypeManager>()->NowGameType, "null");
}

TEST_F(StartupTest, TheDeveloperPanelIsRequestedOnlyWhenGMIsTrue) {
    struct Case {
        const char* gm;  // the "GM" member of GameConfig, "" for none
        bool panel;
    };
    // Only a JSON true asks for the panel; a value of another kind is no
    // true and the rest of start-up goes on unchanged.
    for (const Case& c : {Case{"", false}, Case{R"(,"GM":false)", false}, Case{R"(,"GM":null)", false},
                          Case{R"(,"GM":1)", false}, Case{R"(,"GM":"true")", false}, Case{R"(,"GM":true)", true}}) {
        SCOPED_TRACE(c.gm);
        TearDown();
        SetUp();
        // Each fragment brings its own leading comma, so the empty one still leaves a well-formed
        // object.
        WriteMinimalData(std::string(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true)") + c.gm + "}");
        MakeScene(true);
        StepUntilStarted();
        ASSERT_TRUE(Started());
        // No "GMGUI" template ships yet, so a request waits for it.
        EXPECT_EQ(SC::GetC<GameElementManager>()->workCallback.count("GMGUI"), c.panel ? 1u : 0u);
        // The tail ran to this point in every case, whether the panel was requested or not.
        EXPECT_EQ(SC::GetC<LevelManager>()->initGameCalls, 1);
        Step(30);
        // The start screen does not wait for the panel: it shows even while the request for
        // "GMGUI" is pending.
        EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI"));
    }
}

TEST_F(StartupTest, TheModeSetUpLoadsTheFileOfEachRegisteredModeNamed) {
    // "ModeSetting" is a comma-separated list; the unknown name comes first to show that it does
    // not end the loop before "NormalMode".
    WriteMinimalData(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":true,"ModeSetting":"Other,NormalMode"})");
    eng::LogCapture log;
    MakeScene(true);
    StepUntilStarted();
    ASSERT_TRUE(Started());
    Step(5);
    // The count covers the names listed, including the one no mode is registered for.
    EXPECT_TRUE(log.Has(eng::LogLevel::Info, "modeName 2"));
    // The unregistered name is passed over: its file is never asked for.
    EXPECT_FALSE(log.Contains("OtherConfig"));
    BaseMode* mode = SC::GetC<GameModeManager>()->GetMode("NormalMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(eng::JsonText(eng::JsonGet(mode->config, "BGM")), "\"BGM\"");
    // Passing over a name does not create a mode for it either.
    EXPECT_EQ(SC::GetC<GameModeManager>()->GetMode("Other"), nullptr);
}

TEST_F(StartupTest, PlainFilesAreReadWhenIsAKAIsOff) {
    // GameConfig itself stays enciphered, because "IsAKA" is known only once that file has been
    // read.
    WriteMinimalData(R"({"DefaultGame":"Vandrel","Language":"English","IsAKA":false})");
    // The chain's own files as plain JSON: the ".aka" ones are not read.
    std::filesystem::remove(assets + "/Config/ImageConfig.aka");
    std::filesystem::remove(assets + "/Config/SoundConfig.aka");
    WriteRaw("Config/ImageConfig.json", R"({"all":[]})");
    // The content differs from the enciphered SoundConfig, so finding "Jump" below proves that the
    // plain file was the one read.
    WriteRaw("Config/SoundConfig.json", R"({"Jump":[0,"Jump.mp3"]})");
    WriteRaw("Config/GameElementPath.json", R"([{"Path":"Assets/Sources/Prefab/GameElement/Map.prefab"}])");
    MakeScene(true);
    StepUntilStarted();
    ASSERT_TRUE(Started());
    EXPECT_NE(eng::JsonGet(SC::GetC<SoundManager>()->config, "Jump"), nullptr);
}

// ---- the chain on its own

class ChainTest : public StartupFixture {
protected:
    // Builds just enough for the chain: its files, a loader to fetch them and the services it
    // hands results to. The base SetUp must come first, since it resets the registry and creates
    // the folder the files go into.
    void SetUp() override {
        StartupFixture::SetUp();
        WriteMinimalData();
        // Loading goes through SC::GameManager, so a loader is needed; this one has an empty
        // Awake, which leaves each test to call LoadConfig() itself.
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ImageManager>();
        SC::InitClass<ConfigManager>();
        SC::InitClass<LanguageManager>();
        SC::InitClass<MessageManager>();
        SC::InitClass<GameTypeManager>();
        configs = SC::GetC<ConfigManager>();
        StartUp::Install(*configs);  // the language step and the tail, as SC::Init gives them
    }

    // Returns a callback that notes the text it got and how many files were waiting at that
    // moment. It holds the fixture's pointer, so it must not be called after the test has ended.
    TextAction Recorder(const std::string& name) {
        return TextAction::From([this, name](const std::string& text) {
            events.push_back(name + ":" + text);
            waitingWhenCalled.push_back(configs->loadArray.size());
        });
    }
    // Writes to the same list as Recorder, so one comparison shows the order of file callbacks and
    // after-configuration actions together.
    eng::RunAction After(const std::string& name) {
        return eng::RunAction::From([this, name] { events.push_back(name); });
    }

    // Owned by the registry; not valid once TearDown has reset it.
    ConfigManager* configs = nullptr;
    std::vector<std::string> events;
    // One entry for each file callback. After() adds none, so positions match those in events only
    // as long as no action has run in between.
    std::vector<std::size_t> waitingWhenCalled;
};

TEST_F(ChainTest, FilesLoadOneAfterAnotherThenTheAfterActionsThenStartGame) {
    WriteAka("Config/A.aka", "a");
    WriteAka("Config/B.aka", "b");
    WriteAka("Config/Sub/C.aka", "c");
    configs->AddLoadArray("Config\\A", Recorder("A"));
    configs->AddLoadArray("Config\\B", Recorder("B"));
    // Written with forward slashes, unlike the two above: both forms lead to a file.
    configs->AddLoadArray("Config/Sub/C", Recorder("C"));
    configs->AddAfterConfig(After("after1"));
    configs->AddAfterConfig(After("after2"));
    eng::LogCapture log;
    configs->LoadConfig();
    Step(60);
    // The callbacks receive the deciphered text as it is, so a single letter that is no JSON
    // passes. When A is called, B and C wait; then only C; then none, which gives the 2, 1, 0
    // below.
    EXPECT_EQ(events, (std::vector<std::string>{"A:a", "B:b", "C:c", "after1", "after2"}));
    // Each callback ran before the next file was taken out of the list.
    EXPECT_EQ(waitingWhenCalled, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_TRUE(configs->IsStart);
    // The tail needs the board and pool services, not registered here.
    EXPECT_TRUE(log.Contains("no GameElementManager"));
}

TEST_F(ChainTest, WithoutTheRootsStepsTheChainSkipsTheLanguageAndEndsAtIsStart) {
    // Both steps were installed in SetUp; cleared, they must be skipped rather than called.
    configs->mLanguageAction = nullptr;
    configs->mStartGameAction = nullptr;
    configs->AddAfterConfig(After("after"));
    eng::LogCapture log;
    configs->LoadConfig();
    Step(60);
    EXPECT_EQ(events, std::vector<std::string>{"after"});
    EXPECT_TRUE(configs->IsStart);
    // A step that is not there is no failure: the chain ends normally and logs no error.
    EXPECT_FALSE(configs->ChainStopped);
    EXPECT_TRUE(log.Texts(eng::LogLevel::Error).empty());
}

TEST_F(ChainTest, ARegisteredPathLoadsOnceWithItsLastCallback) {
    WriteAka("Config/A.aka", "a");
    WriteAka("Config/B.aka", "b");
    configs->AddLoadArray("Config\\A", Recorder("first"));
    configs->AddLoadArray("Config\\B", Recorder("B"));
    // Registering the path again replaces the callback in the existing entry, so "first" is never
    // called and the file is fetched once.
    configs->AddLoadArray("Config\\A", Recorder("second"));
    configs->LoadConfig();
    Step(60);
    EXPECT_EQ(events, (std::vector<std::string>{"second:a", "B:b"}));  // A keeps its place
}

TEST_F(ChainTest, WithNothingRegisteredImageConfigLeadsStraightToStartGame) {
    configs->LoadConfig();
    // Two fetches of two frames make four, so the limit of six checked below leaves two to spare,
    // while the loop's own limit of 60 only keeps a stuck chain from running forever.
    int frames = 0;
    while (!configs->IsStart && frames < 60) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(configs->IsStart);
    // GameConfig, then ImageConfig: two fetches of two frames each.
    EXPECT_LE(frames, 6);
    // ImageConfig was registered by nobody here; the chain loads it by itself after GameConfig.
    EXPECT_NE(SC::GetC<ImageManager>()->config, nullptr);
}

TEST_F(ChainTest, AFileRegisteredAfterTheChainLoadsAtOnce) {
    WriteAka("Config/Late.aka", "late");
    configs->LoadConfig();
    Step(30);
    ASSERT_TRUE(configs->IsStart);
    // With the chain over nothing would take an entry from the list any more, so the call has to
    // start the load itself.
    configs->AddLoadArray("Config\\Late", Recorder("late"));
    Step(5);
    EXPECT_EQ(events, std::vector<std::string>{"late:late"});
}

TEST_F(ChainTest, AFailedFetchCallsBackWithEmptyTextBeforeTheFailureLine) {
    eng::LogCapture log;
    std::vector<std::string> texts;
    // A value the check below rejects, so a callback that never ran cannot pass for one that saw
    // an empty log.
    std::size_t linesAtCallback = 99;
    SC::GameManager->LoadTxt(Url("Config/Nothing.aka"), TextAction::From([&](const std::string& text) {
        texts.push_back(text);
        linesAtCallback = log.Lines().size();
    }));
    Step(5);
    // Called exactly once, with empty text. The callback alone cannot tell a failed fetch from an
    // empty file; only the log line does.
    EXPECT_EQ(texts, std::vector<std::string>{""});
    EXPECT_EQ(linesAtCallback, 0u);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseFail:" + Url("Config/Nothing.aka")));
}

TEST_F(ChainTest, AFetchCompletesOnALaterFrameAndDecipheringDependsOnTheSuffix) {
    WriteRaw("Config/Plain.json", "plain text");
    WriteAka("Config/Coded.aka", "coded text");
    std::vector<std::string> texts;
    auto record = TextAction::From([&](const std::string& text) { texts.push_back(text); });
    SC::GameManager->LoadTxt(Url("Config/Plain.json"), record);
    SC::GameManager->LoadTxt(Url("Config/Coded.aka"), record);
    // Not even a small local file calls back from within LoadTxt, so a caller can finish its own
    // work after the call before the text arrives.
    EXPECT_TRUE(texts.empty());
    Step(3);
    // The text of the ".json" file is untouched, that of the ".aka" file deciphered, and the
    // results come in the order of the requests.
    EXPECT_EQ(texts, (std::vector<std::string>{"plain text", "coded text"}));
}

TEST_F(ChainTest, ALoadWhoseOwnerIsGoneCallsNothing) {
    WriteAka("Config/A.aka", "a");
    configs->AddLoadArray("Config\\A", Recorder("A"));
    configs->LoadConfig();
    // A fetch takes two frames, so after one GameConfig is requested but not yet delivered.
    Step(1);
    // The loader's node goes away while GameConfig is in flight.
    eng::Scene::Destroy(SC::GameManager->node());
    SC::GameManager = nullptr;
    Step(30);
    // The chain moves on from its callbacks, so a load dropped with its owner leaves it standing:
    // A is never fetched, and IsStart stays false.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(configs->IsStart);
}

TEST_F(ChainTest, ADestroyedLoaderIsNoLongerHandedOut) {
    // Another GameManager going away leaves the registered loader alone.
    eng::Node* other = eng::Node::Create("Other");
    // With its empty Awake this one does not take over SC::GameManager, so the loader made in
    // SetUp stays registered.
    other->AddComponent<LoaderOnlyGameManager>();
    GameManager* loader = SC::GameManager;
    eng::Scene::Destroy(other);
    Step(1);
    EXPECT_EQ(SC::GameManager, loader);

    eng::Scene::Destroy(loader->node());
    // The pointer is cleared by Destroy itself, one frame before the object is freed, so no one
    // can pick it up in between.
    EXPECT_EQ(SC::GameManager, nullptr);
    Step(1);  // the script is freed by now
    eng::LogCapture log;
    configs->LoadConfig();
    Step(5);
    // Without a loader the chain reports an error and gives up instead of using the null pointer.
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "no GameManager to load with"));
    EXPECT_EQ(configs->config, nullptr);
}

// ---- the packed game data and the start scene

TEST(PackedStartup, TheStartSceneStartsTheGameOverThePackedData) {
    // A plain test without the fixture, so resetting and cleaning up the folders are done by hand
    // here and at the end.
    StartupFixture::ResetAll();
    std::string packed = VANDREL_BINARY_DIR "/data";
    ASSERT_TRUE(std::filesystem::is_directory(packed)) << "the build packs the data into " << packed;
    // The process id keeps test processes running at the same time out of each other's folders.
    std::string copy = std::filesystem::temp_directory_path() / ("vandrel-fa-packed-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make the copy below throw, as it
    // does not overwrite existing files.
    std::filesystem::remove_all(copy);
    // The second round deletes a file, so the test works on a copy and leaves the build's own data
    // alone.
    std::filesystem::copy(packed, copy, std::filesystem::copy_options::recursive);

    // The order matters: both rounds share the copy, and the second removes SoundConfig from it
    // for good.
    for (bool withSound : {true, false}) {
        SCOPED_TRACE(withSound);
        StartupFixture::ResetAll();
        if (!withSound) std::filesystem::remove(copy + "/Config/SoundConfig.aka");
        eng::AppInfo::SetPlatform(eng::Platform::LinuxPlayer);
        eng::AppInfo::SetStreamingAssetsPath(copy);
        eng::AppInfo::SetPersistentDataPath(copy + "-persistent");
        eng::LogCapture log;
        std::string error;
        auto roots = PlatformScene::LoadFile(copy + "/" + PlatformScene::kStartScene, &error);
        ASSERT_FALSE(roots.empty()) << error;
        ASSERT_NE(SC::GameManager, nullptr);
        // Exactly one of each frame script.
        EXPECT_EQ(eng::Scene::FindComponents<TimerComponent>().size(), 1u);
        EXPECT_EQ(eng::Scene::FindComponents<ControlManager>().size(), 1u);
        // This node comes from the scene file; MakeScene is not used here.
        EXPECT_NE(eng::Scene::Find("GameParent/PeopleParent"), nullptr);
        // Steps all 120 frames without stopping at IsStart: two seconds of game time, which leaves
        // room for the start screen and for the clock to pass the 1.5 checked below.
        for (int i = 0; i < 120; ++i) StartupFixture::Step();
        auto* configs = SC::GetC<ConfigManager>();
        if (withSound) {
            EXPECT_TRUE(configs->IsStart) << ::testing::PrintToString(log.Texts());
            EXPECT_TRUE(SC::GetC<GUIManager>()->IsGUIShow("StartGUI")) << ::testing::PrintToString(log.Texts());
            // The timers run from the frame clock through TimerComponent.
            EXPECT_GT(SC::GetC<TimerManager>()->GetTimeNow(), 1.5f);
        } else {
            EXPECT_FALSE(configs->IsStart);
            EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadTxtBaseFail:file://" + copy + "/Config/SoundConfig.aka"))
                << ::testing::PrintToString(log.Texts());
        }
    }
    // The engine and services go before the files they were reading from.
    StartupFixture::ResetAll();
    std::filesystem::remove_all(copy);
    // The persistent folder sits beside the copy, not in it; removing it is no error if nothing
    // ever created it.
    std::filesystem::remove_all(copy + "-persistent");
}

}  // namespace
