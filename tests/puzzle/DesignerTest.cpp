// The designer mode's command-line option.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/Designer.h"

namespace {

TEST(Designer, TheOptionIsTakenOutOfTheArgumentsAndNamesAnExistingFolder) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const std::string absolute = std::filesystem::absolute(dir).lexically_normal().string();
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> rest;
        bool on;
    };
    // The rest column is compared only in rows whose ok is true; a failing row is held to its
    // error text and to the mode staying off.
    const Case cases[] = {
        {{"--frames", "5"}, true, {"--frames", "5"}, false},
        {{"--designer", dir, "--frames", "5"}, true, {"--frames", "5"}, true},
        {{"--frames", "5", "--designer=" + dir}, true, {"--frames", "5"}, true},
        {{"--designer"}, false, {"--designer"}, false},
        {{"--designer", dir + "/no-such-folder-here"}, false, {}, false},
        {{"--designer="}, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // The folder is static and outlives a row. Without this clear, the folder taken by the
        // third row would still be set when the fourth, failing row expects the mode to be off.
        Designer::levelsFolder.clear();
        std::vector<std::string> args = c.args;
        std::string error;
        EXPECT_EQ(Designer::TakeOption(args, &error), c.ok);
        EXPECT_EQ(Designer::On(), c.on);
        if (c.ok) {
            EXPECT_EQ(args, c.rest);
        } else {
            EXPECT_NE(error.find("--designer"), std::string::npos) << error;
        }
        // An accepted folder must be stored as an absolute path. Both sides are normalised, so a
        // difference in spelling alone, such as a "." part, does not fail the row.
        if (c.on) {
            EXPECT_EQ(Designer::levelsFolder.front(), '/');
            EXPECT_EQ(std::filesystem::path(Designer::levelsFolder), std::filesystem::path(absolute).lexically_normal());
        }
    }
    Designer::levelsFolder.clear();
}

}  // namespace
