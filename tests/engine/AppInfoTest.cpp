/*
 * Checks how the program learns its platform and its folders. A folder has a default, an
 * environment variable replaces it, and a command line option replaces both. The settings are
 * static and outlive a test, so the fixture clears the variables and calls Reset before and after
 * each one.
 */
#include "engine/io/AppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

using eng::AppInfo;
using eng::Platform;

namespace {
class AppInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("VANDREL_DATA");
        unsetenv("VANDREL_PERSISTENT");
        unsetenv("VANDREL_APP_DATA");
        AppInfo::Reset();
    }
    // Cleaning up is the same work as preparing, so no override leaks into a later test.
    void TearDown() override { SetUp(); }
};
}  // namespace

TEST_F(AppInfoTest, PlatformKinds) {
    struct Case {
        Platform p;
        const char* name;
        bool editor, mobile;
    };
    const Case cases[] = {
        {Platform::Android, "Android", false, true},
        {Platform::IPhonePlayer, "IPhonePlayer", false, true},
        {Platform::WindowsEditor, "WindowsEditor", true, false},
        {Platform::OSXEditor, "OSXEditor", true, false},
        {Platform::LinuxEditor, "LinuxEditor", true, false},
        {Platform::WindowsPlayer, "WindowsPlayer", false, false},
        {Platform::OSXPlayer, "OSXPlayer", false, false},
        {Platform::LinuxPlayer, "LinuxPlayer", false, false},
        {Platform::Other, "Other", false, false},
    };
    for (const auto& c : cases) {
        AppInfo::SetPlatform(c.p);
        EXPECT_EQ(AppInfo::GetPlatform(), c.p);
        EXPECT_EQ(AppInfo::PlatformName(), c.name);
        EXPECT_EQ(AppInfo::ParsePlatform(c.name), c.p);
        EXPECT_EQ(AppInfo::IsEditor(), c.editor) << c.name;
        EXPECT_EQ(AppInfo::IsMobilePlatform(), c.mobile) << c.name;
    }
    // An unknown name gives no value instead of Platform::Other, which has a name of its own.
    EXPECT_EQ(AppInfo::ParsePlatform("Amiga"), std::nullopt);
    AppInfo::Reset();
    EXPECT_EQ(AppInfo::GetPlatform(), Platform::LinuxPlayer);
}

TEST_F(AppInfoTest, PersistentDefaultFollowsXdg) {
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(AppInfo::PersistentDataPath(), "/tmp/xdg-here/vandrel");
    unsetenv("XDG_DATA_HOME");
    // The expected path is built from HOME, so the variable must exist; a value already set is
    // kept.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(AppInfo::PersistentDataPath(), std::string(std::getenv("HOME")) + "/.local/share/vandrel");
    // Put back only if it was set before. Otherwise it stays unset, as it was found.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

TEST_F(AppInfoTest, EnvironmentThenCommandLineOverride) {
    setenv("VANDREL_DATA", "/env/data/", 1);
    setenv("VANDREL_PERSISTENT", "/env/persist", 1);
    EXPECT_EQ(AppInfo::StreamingAssetsPath(), "/env/data");  // no trailing separator
    EXPECT_EQ(AppInfo::PersistentDataPath(), "/env/persist");
    EXPECT_EQ(AppInfo::DataPath(), "/env/data");  // follows streaming assets by default

    const char* argv[] = {"vandrel", "--data", "/cli/data", "--level", "3", "--persistent=/cli/p",
                          "--app-data", "/cli/app", "--platform", "WindowsEditor"};
    // A value may follow as the next word or after an equals sign. The program's name and the
    // known options are taken out, and only --level and its value come back.
    auto rest = AppInfo::ParseCommandLine(10, argv);
    EXPECT_EQ(rest, (std::vector<std::string>{"--level", "3"}));
    EXPECT_EQ(AppInfo::StreamingAssetsPath(), "/cli/data");
    EXPECT_EQ(AppInfo::PersistentDataPath(), "/cli/p");
    EXPECT_EQ(AppInfo::DataPath(), "/cli/app");
    EXPECT_EQ(AppInfo::GetPlatform(), Platform::WindowsEditor);
    // The separator follows the chosen platform, not the system the test runs on.
    EXPECT_EQ(AppInfo::DirectorySeparator(), '\\');
}

TEST_F(AppInfoTest, TheProgramsOwnOptionsComeBackSplitAtTheirEqualsSign) {
    const char* argv[] = {"vandrel", "--frames=60", "--data=/d", "--size=", "--headless", "-x=1", "a=b", "--key=a=b"};
    auto rest = AppInfo::ParseCommandLine(8, argv);
    // Only options with two dashes are split, and only at the first equals sign: --key=a=b gives
    // --key and a=b, and --size= gives an empty value. The words -x=1 and a=b pass unchanged.
    EXPECT_EQ(rest, (std::vector<std::string>{"--frames", "60", "--size", "", "--headless", "-x=1", "a=b", "--key", "a=b"}));
    EXPECT_EQ(AppInfo::StreamingAssetsPath(), "/d");
}

TEST_F(AppInfoTest, BadOptionsAreLoggedAndSkipped) {
    eng::LogCapture log;
    const char* argv[] = {"vandrel", "--platform", "Amiga", "--data"};
    auto rest = AppInfo::ParseCommandLine(4, argv);
    // The unknown platform and the --data without a value are both dropped with one warning each,
    // and neither is handed back to the program.
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(AppInfo::GetPlatform(), Platform::LinuxPlayer);
    EXPECT_EQ(log.Texts(eng::LogLevel::Warning).size(), 2u);
    EXPECT_TRUE(AppInfo::ParseCommandLine(0, nullptr).empty());
}

TEST_F(AppInfoTest, DefaultStreamingAssetsIsADataFolderNearTheExecutable) {
    // Only the ending is compared, because the folders before it depend on where the test program
    // lies.
    std::string path = AppInfo::StreamingAssetsPath();
    ASSERT_GE(path.size(), 5u);
    EXPECT_EQ(path.substr(path.size() - 5), "/data");
}
