// The player is quiet by default: warnings and errors only on the terminal,
// the information lines with --verbose.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/player/Verbosity.h"
#include "engine/core/Log.h"
#include "tests/support/GameProcess.h"

namespace {

TEST(Verbosity, TheOptionIsTakenOutAndSetsTheLeastLevel) {
    struct Case {
        std::vector<std::string> args, rest;
        bool verbose;
    };
    // The second case gives the option first and last: both copies must go, while "--frames" and
    // "3" stay in their order.
    for (const Case& c : {Case{{"--frames", "3"}, {"--frames", "3"}, false},
                          Case{{"--verbose", "--frames", "3", "--verbose"}, {"--frames", "3"}, true}}) {
        // The call edits the vector in place, so it works on a copy of the const case.
        std::vector<std::string> args = c.args;
        EXPECT_EQ(TakeVerboseOption(args), c.verbose);
        EXPECT_EQ(args, c.rest);
        EXPECT_EQ(eng::Log::MinimumLevel(), c.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    }
    // The level is shared by the whole process, so it is left at Info for tests that run later.
    eng::Log::SetMinimumLevel(eng::LogLevel::Info);
}

TEST(Verbosity, TheGameWritesNoInformationLinesUnlessVerbose) {
    const std::string data = testsupport::PackedDataOption();
    for (bool verbose : {false, true}) {
        SCOPED_TRACE(verbose);
        std::string persistent = testsupport::FreshFolder("persistent");
        auto r = testsupport::RunGame(persistent, data + " --frames 60" + (verbose ? " --verbose" : ""));
        std::filesystem::remove_all(persistent);
        EXPECT_EQ(r.status, 0) << r.output;
        // Checks both ways: the quiet run must have no "[I] " line and the verbose run at least
        // one, so a changed tag can't let the quiet run pass unnoticed.
        EXPECT_EQ(r.output.find("[I] ") != std::string::npos, verbose) << r.output.substr(0, 2000);
        // Paths on the terminal use one separator.
        EXPECT_EQ(r.output.find("Sources\\Art"), std::string::npos);
    }
}

}  // namespace
