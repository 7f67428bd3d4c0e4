// Where configuration files and the base asset location are found on each
// platform.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "framework/ResourceURL.h"
#include "tests/framework/StartupFixture.h"

namespace {

using eng::Platform;

// Points the application paths at invented folders, so that the expected URLs can be written out
// as literals. Tests that read real files replace these paths with folders under root or assets.
class PlatformPathsTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        eng::AppInfo::SetDataPath("/app/data");
        eng::AppInfo::SetStreamingAssetsPath("/app/streaming");
        eng::AppInfo::SetPersistentDataPath("/home/p");
    }
    // GameConfig with the given "IsAKA" in a registered ConfigManager.
    void WithIsAka(bool isAka) {
        // Registration comes first because GetC hands back the registered instance, whose config
        // is then replaced by {"IsAKA":true} or {"IsAKA":false}.
        SC::InitClass<ConfigManager>();
        SC::GetC<ConfigManager>()->config =
            eng::JsonValue::Parse(std::string(R"({"IsAKA":)") + (isAka ? "true" : "false") + "}");
    }
};

// One platform and what each lookup gives there. An empty string means no answer: an exception for
// base, an empty optional for the three file URLs.
struct PlatformCase {
    Platform platform;
    const char* base;       // "" when the platform has none
    const char* config;     // ConfigJsonURL("Config\\GameConfig")
    const char* plain;      // JsonURL("Config\\SoundConfig") with "IsAKA" off
    const char* messages;   // ConfigJsonURL("Config/Language/English/MessageConfig")
    const char* persistent;
};

// Android builds on the data path, the other packed platforms on the streaming path. The two
// lookups treat separators differently: for "Config\GameConfig" ConfigJsonURL replaces the
// backslash by the platform's separator, while JsonURL with "IsAKA" off leaves it in the URL. On
// the Windows player only the separator after "Config" changes, so
// "Language/English/MessageConfig" keeps its slashes.
const PlatformCase kPlatforms[] = {
    {Platform::Android, "jar:file:///app/data!/assets", "jar:file:///app/data!/assets/Config/GameConfig.aka",
     "jar:file:///app/data!/assets/Config\\SoundConfig.json",
     "jar:file:///app/data!/assets/Config/Language/English/MessageConfig.aka", "/home/p"},
    {Platform::IPhonePlayer, "file:///app/streaming", "file:///app/streaming/Config/GameConfig.aka",
     "file:///app/streaming/Config\\SoundConfig.json",
     "file:///app/streaming/Config/Language/English/MessageConfig.aka", "/home/p"},
    {Platform::LinuxPlayer, "file:///app/streaming", "file:///app/streaming/Config/GameConfig.aka",
     "file:///app/streaming/Config\\SoundConfig.json",
     "file:///app/streaming/Config/Language/English/MessageConfig.aka", "/home/p"},
    {Platform::OSXPlayer, "file:///app/streaming", "file:///app/streaming/Config/GameConfig.aka",
     "file:///app/streaming/Config\\SoundConfig.json",
     "file:///app/streaming/Config/Language/English/MessageConfig.aka", "/home/p"},
    // Windows joins with its own separator.
    {Platform::WindowsPlayer, "file:///app/streaming", "file:///app/streaming\\Config\\GameConfig.aka",
     "file:///app/streaming\\Config\\SoundConfig.json",
     "file:///app/streaming\\Config\\Language/English/MessageConfig.aka", "/home/p"},
    // Inside the editor the plain sources under the application data.
    {Platform::WindowsEditor, "file:///app/streaming", "/app/data\\Sources\\Config\\GameConfig.json",
     "/app/data\\Sources\\Config\\SoundConfig.json",
     "/app/data\\Sources\\Config/Language/English/MessageConfig.json", "file:////home/p"},
    {Platform::OSXEditor, "file:///app/streaming", "/app/data/Sources/Config\\GameConfig.json",
     "/app/data/Sources/Config\\SoundConfig.json", "/app/data/Sources/Config/Language/English/MessageConfig.json",
     "file:////home/p"},
    // The Linux editor is an editor for the folders but reads packed files.
    {Platform::LinuxEditor, "file:///app/streaming", "file:///app/streaming/Config/GameConfig.aka",
     "file:///app/streaming/Config\\SoundConfig.json",
     "file:///app/streaming/Config/Language/English/MessageConfig.aka", "file:////home/p"},
    {Platform::Other, "", "", "", "", "/home/p"},
};

TEST_F(PlatformPathsTest, PathsPerPlatform) {
    for (const auto& c : kPlatforms) {
        SCOPED_TRACE(eng::AppInfo::PlatformName(c.platform));
        eng::AppInfo::SetPlatform(c.platform);
        WithIsAka(false);
        eng::LogCapture log;
        // The platform without a base raises an error here, whereas the file lookups below return
        // an empty optional, which value_or turns into "".
        if (*c.base) {
            EXPECT_EQ(ResourceURL::GetBaseAssetURL(), c.base);
        } else {
            EXPECT_THROW(ResourceURL::GetBaseAssetURL(), PlatformNotSupportedError);
        }
        // ConfigJsonURL gives .aka on the packed platforms although "IsAKA" is off; JsonURL
        // follows the setting and gives .json there.
        EXPECT_EQ(ResourceManager::ConfigJsonURL("Config\\GameConfig").value_or(""), c.config);
        ResourceManager resources;
        EXPECT_EQ(resources.JsonURL("Config\\SoundConfig").value_or(""), c.plain);
        EXPECT_EQ(ResourceManager::ConfigJsonURL("Config/Language/English/MessageConfig").value_or(""), c.messages);
        EXPECT_EQ(ResourceURL::GetPersistentDataPath(), c.persistent);
        // Empties the registry so that the next row registers its own ConfigManager.
        SC::ResetForTests();
    }
}

// On Android the setting changes two things: the extension becomes .aka, and the backslash after
// "Config" becomes a slash, as it does in ConfigJsonURL.
TEST_F(PlatformPathsTest, WithIsAKAOnLoadJsonReadsTheEncodedVariant) {
    eng::AppInfo::SetPlatform(Platform::Android);
    WithIsAka(true);
    ResourceManager resources;
    EXPECT_EQ(resources.JsonURL("Config\\SoundConfig").value_or(""),
              "jar:file:///app/data!/assets/Config/SoundConfig.aka");
    // Inside the Windows editor "IsAKA" does not matter.
    eng::AppInfo::SetPlatform(Platform::WindowsEditor);
    EXPECT_EQ(resources.JsonURL("Config\\SoundConfig").value_or(""), "/app/data\\Sources\\Config\\SoundConfig.json");
}

TEST_F(PlatformPathsTest, AnUnsupportedPlatformNamesItselfAndTheLoadersSurviveIt) {
    eng::AppInfo::SetPlatform(Platform::Other);
    try {
        ResourceURL::GetBaseAssetURL();
        FAIL() << "no error raised";
    } catch (const PlatformNotSupportedError& error) {
        EXPECT_EQ(std::string(error.what()), "Other is not supported");
    }
    // Where the game asks for the location the error is logged, not raised.
    MakeLoader();
    SC::InitClass<ResourceManager>();
    eng::LogCapture log;
    bool called = false;
    auto mark = TextAction::From([&](const std::string&) { called = true; });
    // The error that GetBaseAssetURL raises must not leave these two calls. The callback is not
    // run at all, not even with an empty text as after a failed fetch.
    EXPECT_NO_THROW(SC::GetC<ResourceManager>()->ConfigLoadJson("Config\\GameConfig", mark));
    EXPECT_NO_THROW(SC::GetC<ResourceManager>()->LoadAssetBundle("Sources/Prefab/GUI/X.prefab",
                                                                 TemplateAction::From([](const eng::Template&) {})));
    // Gives a fetch started by mistake the time to call back; without it, called would be false
    // either way.
    Step(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Has(eng::LogLevel::Error, "Other is not supported"));
}

TEST_F(PlatformPathsTest, AConfigurationPathWithoutItsFolderIsRefused) {
    eng::LogCapture log;
    // "Config" has no separator after the folder name, so there is no file part to look up. The
    // result is an empty optional and the log names the path.
    EXPECT_FALSE(ResourceManager::ConfigJsonURL("Config"));
    EXPECT_TRUE(log.Contains("not a configuration path: Config"));
}

TEST_F(PlatformPathsTest, GetRightPathAndJoin) {
    eng::AppInfo::SetPlatform(Platform::WindowsEditor);
    // Both kinds of separator become the platform's own.
    EXPECT_EQ(ResourceManager::GetRightPath("a/b\\c"), "a\\b\\c");
    // "a" gets a separator, "b\" ends with one and gets none, and the empty part is skipped, so
    // "c" and "d" have a single one between them.
    EXPECT_EQ(ResourceManager::JoinPath({"a", "b\\", "c", "", "d"}), "a\\b\\c\\d");
    // On Windows a "/" at the end counts as a separator too, and it is kept as it is.
    EXPECT_EQ(ResourceManager::JoinPath({"a/", "b"}), "a/b");
    for (Platform p : {Platform::OSXEditor, Platform::Android, Platform::LinuxPlayer}) {
        eng::AppInfo::SetPlatform(p);
        EXPECT_EQ(ResourceManager::GetRightPath("a/b\\c"), "a/b/c");
        // "\" is no separator here, so a "/" is still added after it.
        EXPECT_EQ(ResourceManager::JoinPath({"a", "b\\", "c/", "d"}), "a/b\\/c/d");
    }
}

// IsInWindowsEditor is also true in the macOS editor, so code meant for the Windows editor alone
// has to ask IsInPCEditor. The Linux editor answers false to all four questions, which agrees with
// it reading packed files in the table above.
TEST_F(PlatformPathsTest, PredicatesAndBackupLocation) {
    struct Row {
        Platform p;
        bool windowsEditor, pcEditor, macEditor, iphone;
    };
    for (const Row& r : {Row{Platform::WindowsEditor, true, true, false, false},
                         Row{Platform::OSXEditor, true, false, true, false},
                         Row{Platform::LinuxEditor, false, false, false, false},
                         Row{Platform::IPhonePlayer, false, false, false, true},
                         Row{Platform::WindowsPlayer, false, false, false, false}}) {
        eng::AppInfo::SetPlatform(r.p);
        SCOPED_TRACE(eng::AppInfo::PlatformName());
        EXPECT_EQ(ResourceManager::IsInWindowsEditor(), r.windowsEditor);
        EXPECT_EQ(ResourceManager::IsInPCEditor(), r.pcEditor);
        EXPECT_EQ(ResourceManager::IsInMacEditor(), r.macEditor);
        EXPECT_EQ(ResourceManager::IsIPhone(), r.iphone);
    }
    EXPECT_EQ(ResourceURL::GetBaseAssetBackupURL(), "http://" + ResourceURL::RESOURCE_HOST + ":5055/m");
}

// On Android the packed data sits inside the application archive; a folder
// stands in for it.
TEST_F(PlatformPathsTest, AndroidFetchesFromTheApplicationArchive) {
    eng::AppInfo::SetPlatform(Platform::Android);
    eng::AppInfo::SetDataPath(root + "/apk");
    // Written encrypted, while the callback below receives plain text: the decoding happens
    // between the fetch and the callback.
    auto block = CHelper::AESEncrypt(R"({"Language":"English"})", SmallManager::sStrKey);
    ASSERT_TRUE(eng::Files::Write(root + "/apk/assets/Config/GameConfig.aka", *block));
    MakeLoader();
    SC::InitClass<ResourceManager>();
    std::string got;
    SC::GetC<ResourceManager>()->ConfigLoadJson("Config\\GameConfig",
                                                TextAction::From([&](const std::string& t) { got = t; }));
    Step(3);
    EXPECT_EQ(got, R"({"Language":"English"})");
}

// A plain file named with a backslash is read from the folder it names.
TEST_F(PlatformPathsTest, BackslashesOfPlainPathsReadAsFolders) {
    // SetUp chose an invented folder; WriteRaw writes below assets, so the base has to move there.
    eng::AppInfo::SetStreamingAssetsPath(assets);
    WriteRaw("Config/SoundConfig.json", "{}");
    MakeLoader();
    SC::InitClass<ResourceManager>();
    // With "IsAKA" off the URL ends in "/Config\SoundConfig.json", and the fetch has to take that
    // backslash for a folder separator.
    WithIsAka(false);
    // A failed text fetch can deliver "", so the starting value is something else: "none" at the
    // end would mean that no call came.
    std::string got = "none";
    SC::GetC<ResourceManager>()->LoadJson("Config\\SoundConfig", TextAction::From([&](const std::string& t) { got = t; }));
    Step(3);
    EXPECT_EQ(got, "{}");
}

}  // namespace

namespace {

// Inside the macOS editor the plain source files are read, the bare path
// getting "file://" in front.
TEST_F(PlatformPathsTest, TheMacEditorReadsThePlainSources) {
    eng::AppInfo::SetPlatform(eng::Platform::OSXEditor);
    // ConfigJsonURL now gives root, then "/project/Sources/Config\GameConfig.json". It has no
    // scheme and still holds a backslash, and the fetch has to cope with both before the file is
    // found.
    eng::AppInfo::SetDataPath(root + "/project");
    ASSERT_TRUE(eng::Files::Write(root + "/project/Sources/Config/GameConfig.json", R"({"GM":true})"));
    MakeLoader();
    SC::InitClass<ResourceManager>();
    std::string got;
    SC::GetC<ResourceManager>()->ConfigLoadJson("Config\\GameConfig",
                                                TextAction::From([&](const std::string& t) { got = t; }));
    Step(3);
    // The source is plain JSON and arrives unchanged, with no decoding on this path.
    EXPECT_EQ(got, R"({"GM":true})");
}

}  // namespace
