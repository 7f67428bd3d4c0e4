// `cmake --install` lays the game out as a Linux desktop expects, and the
// installed game finds its packed data without any option.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/Command.h"

namespace fs = std::filesystem;

TEST(Install, TheInstalledGameFindsItsDataAndTheDesktopItsEntryAndIcon) {
    fs::path prefix = fs::temp_directory_path() / ("vandrel-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    std::string out;
    ASSERT_EQ(
        testsupport::RunCommand(
            "cmake --install " + std::string(VANDREL_BINARY_DIR) + " --prefix " + prefix.string(), &out),
        0)
        << out;
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin/vandrel"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/vandrel/data/Sources/Scene/Start.scene"));
    EXPECT_FALSE(fs::exists(prefix / "share/vandrel/data/.pack-manifest"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/applications/vandrel.desktop"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/icons/hicolor/scalable/apps/vandrel.svg"));

    // Run from elsewhere, with no --data and no VANDREL_DATA.
    fs::path persistent = prefix / "persistent";
    out.clear();
    int status =
        testsupport::RunCommand("cd / && env -u VANDREL_DATA " + (prefix / "bin/vandrel").string() +
                                    " --headless --persistent " + persistent.string() + " --frames 60",
                                &out);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("the start screen was requested"), std::string::npos) << out;
    fs::remove_all(prefix);
}
