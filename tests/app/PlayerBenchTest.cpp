// The start-up benchmark and its yardstick run and report (what they
// measure is written in docs/performance.md; nothing here is timed).
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Command.h"

namespace {

// Runs the built benchmark programs as commands and checks their exit codes and reported text but
// none of the measured values; both tests prefix this directory to the program name, so the
// programs must be built there first.
const std::string kApp = std::string(VANDREL_BINARY_DIR) + "/app/";

}  // namespace

TEST(PlayerBench, TheEmptyWindowReportsItsFirstFrameAndRefusesBadSizes) {
    std::string out;
    EXPECT_EQ(testsupport::RunCommand(kApp + "vandrel-empty-window --headless --size 90x160", &out), 0)
        << out;
    EXPECT_NE(out.find("first frame presented t="), std::string::npos) << out;
    out.clear();
    // One zero dimension is enough for a refusal, with exit code 2 rather than the 1 expected
    // below when the game's path does not exist.
    EXPECT_EQ(testsupport::RunCommand(kApp + "vandrel-empty-window --size 0x10", &out), 2) << out;
}

TEST(PlayerBench, OneRunOfEachGivesTheTableOfRatios) {
    std::string out;
    ASSERT_EQ(testsupport::RunCommand(kApp + "vandrel-player-bench --runs 1 --headless --size 180x320", &out),
              0)
        << out;
    EXPECT_NE(out.find("| process start to first presented frame |"), std::string::npos) << out;
    EXPECT_NE(out.find("| peak resident memory |"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(testsupport::RunCommand(
                  kApp + "vandrel-player-bench --game /nonexistent/vandrel --runs 1 --headless", &out),
              1)
        << out;
}
