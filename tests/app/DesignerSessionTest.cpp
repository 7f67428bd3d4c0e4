// A level designer records a solution by playing: the game run as a
// designer over a copy of the level set, driven by a scripted session
// through the developer panel and a swipe, writes the recorded step into
// the level file, and the level tool accepts the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/Files.h"
#include "tests/support/GameProcess.h"
#include "tests/support/RunCommand.h"

namespace {

TEST(DesignerSession, ARecordingMadeByPlayingLandsInTheLevelFileAndPassesTheChecker) {
    const std::string levels = testsupport::FreshFolder("levels");
    std::filesystem::copy(std::filesystem::path(VANDREL_SOURCE_DIR) / "data/Resources/Levels", levels,
                          std::filesystem::copy_options::recursive);
    // Level 1's stored solution is dropped first, so the file shows the new one.
    std::string original = eng::Files::Read(levels + "/1.txt").value_or("");
    ASSERT_EQ(original.rfind("Step1-1-0-1-2", 0), 0u) << original;
    eng::Files::Write(levels + "/1.txt", "Step1-9-9-9-9\r\n" + original.substr(original.find('\n') + 1));

    const std::string panel = "\"Canvas/GMGUI(Clone)";
    const std::string script = testsupport::FreshFolder("script") + "/record.session";
    testsupport::WriteFile(script,
                           "expect-no-errors\n"
                           "until screen VandrelStartGUI\n"
                           "wait 1\n"  // the panel's template comes last
                           "click " + panel + "/GmShowBtn\"\n"
                           "click " + panel + "/GmPanel/Level\"\n"
                           "type 1\n"
                           "click " + panel + "/GmPanel/Tip/Start\"\n"
                           "until screen VandrelGameGUI 5\n"
                           "click " + panel + "/GmShowBtn\"\n"  // the panel off the board
                           "wait 1\n"
                           "swipe 1 0 up\n"
                           "until stored.Level == 1 10\n");
    const std::string persistent = testsupport::FreshFolder("persistent");
    auto run = testsupport::RunGame(persistent, testsupport::PackedDataOption() + " --designer " + levels +
                                                    " --script " + script);
    ASSERT_EQ(run.status, 0) << run.output;

    std::string recorded = eng::Files::Read(levels + "/1.txt").value_or("");
    EXPECT_EQ(recorded, "Step1-1-0-1-2\r\n" + original.substr(original.find('\n') + 1));
    std::string out;
    EXPECT_EQ(test_support::RunCommand(std::string(VANDREL_TOOLS_DIR) + "/levels/vandrel-levels check " + levels +
                                           "/1.txt 2>&1",
                                       &out),
              0)
        << out;
    // The packed copy the player plays is untouched.
    EXPECT_EQ(eng::Files::Read(std::string(VANDREL_BINARY_DIR) + "/data/Resources/Levels/1.txt").value_or("").rfind(
                  "Step1-1-0-1-2", 0),
              0u);
    std::filesystem::remove_all(levels);
    std::filesystem::remove_all(persistent);
}

}  // namespace
