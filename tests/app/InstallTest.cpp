// `cmake --install` lays the game out as a Linux desktop expects, and the
// installed game finds its packed data without any option.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

int RunCommand(const std::string& command, std::string* output) {
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buf[512];
    while (std::fgets(buf, sizeof buf, pipe)) *output += buf;
    int raw = ::pclose(pipe);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace

TEST(Install, TheInstalledGameFindsItsDataAndTheDesktopItsEntryAndIcon) {
    fs::path prefix = fs::temp_directory_path() / ("vandrel-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    std::string out;
    ASSERT_EQ(RunCommand("cmake --install " + std::string(VANDREL_BINARY_DIR) + " --prefix " + prefix.string(), &out), 0)
        << out;
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/vandrel"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/vandrel/data/Sources/Scene/Start.scene"));
    EXPECT_FALSE(fs::exists(prefix / "share/vandrel/data/.pack-manifest"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications/vandrel.desktop"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/vandrel.svg"));

    // Run from elsewhere, with no --data and no VANDREL_DATA.
    fs::path persistent = prefix / "persistent";
    out.clear();
    int status = RunCommand("cd / && env -u VANDREL_DATA " + (prefix / "bin/vandrel").string() + " --headless --persistent " +
                         persistent.string() + " --frames 60",
                     &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the start screen was requested"), std::string::npos) << out;
    fs::remove_all(prefix);
}
