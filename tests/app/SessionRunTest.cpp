// Scripted sessions through the built executable: what a script run prints,
// its exit status, and where it says a script went wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/support/GameProcess.h"

namespace fs = std::filesystem;

namespace {

// Writes a script to a file, runs the game on it as a separate process and judges the run from
// outside, by exit status, standard output and standard error. Output carries one JSON line per
// dump, which Dumps turns back into values; complaints go to the error stream with the script's
// name and line. Status 0 means the script ran to its end, 1 that the script or the run failed, 2
// that the command line was refused. Each test has its own folder for the script, saved data and
// pictures.
class SessionRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = testsupport::FreshFolder("session");
        persistent_ = folder_ + "/persistent";
        fs::create_directories(persistent_);
    }
    void TearDown() override {
        // A failed test leaves its script and files behind for inspection.
        if (!HasFailure()) fs::remove_all(folder_);
    }

    // Runs the script text; stdout and stderr apart.
    testsupport::GameRun Run(const std::string& script, const std::string& options = "--seed 7",
                             const std::string& data = testsupport::PackedDataOption()) {
        // The fixed file name is what the tests expect before the line number in messages, as in
        // test.session:3.
        std::string path = folder_ + "/test.session";
        testsupport::WriteFile(path, script);
        return testsupport::RunGame(persistent_, data + " " + options + " --script '" + path + "'", true);
    }

    // The dump lines of a run's output.
    static std::vector<eng::Json> Dumps(const testsupport::GameRun& run) {
        std::vector<eng::Json> dumps;
        std::size_t start = 0;
        while (start < run.output.size()) {
            std::size_t end = run.output.find('\n', start);
            // A last line without a newline runs to the end of the text; start then becomes size +
            // 1 and ends the loop.
            if (end == std::string::npos) end = run.output.size();
            eng::Json line = eng::JsonValue::Parse(run.output.substr(start, end - start));
            EXPECT_TRUE(line) << run.output.substr(start, end - start);
            if (line) dumps.push_back(line);
            start = end + 1;
        }
        return dumps;
    }

    std::string folder_;
    std::string persistent_;
};

}  // namespace

TEST_F(SessionRun, AScriptRunToItsEndPrintsOneLinePerDumpAndExitsZero) {
    // The times add up: 30 frames of 1/60 s and a wait of 0.5 s give 1, then 2 frames of 0.25 s
    // give 1.5. The last dump comes with no frame before it, so it shows 1.5 again.
    auto run = Run("frames 30\nwait 0.5\ndump\nframes 2 0.25\ndump\ndump drawn\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 3u) << run.output;
    EXPECT_TRUE(eng::JsonGet(dumps[2], "drawn") && eng::JsonGet(dumps[2], "drawn")->IsObject()) << run.output;
    EXPECT_EQ(eng::JsonText(eng::JsonGet(dumps[2], "time")), "1.5");
    for (const char* key : {"time", "screens", "stored", "temp", "board", "moves", "stop", "locked", "log"})
        EXPECT_TRUE(dumps[0]->Has(key)) << key;
    EXPECT_EQ(eng::JsonText(eng::JsonGet(dumps[0], "time")), "1");
    EXPECT_EQ(eng::JsonText(eng::JsonGet(dumps[1], "time")), "1.5");
    for (const char* key : {"cols", "rows", "cells"}) EXPECT_TRUE(eng::JsonGet(dumps[0], "board")->Has(key)) << key;
}

TEST_F(SessionRun, TheLogOfADumpHoldsOnlyTheLinesSinceTheLastDump) {
    // No frame runs between the two dumps, so the second has nothing new to log, while the first
    // holds what was written up to then.
    auto run = Run("frames 60\ndump\ndump\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    auto dumps = Dumps(run);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_GT(eng::JsonGet(dumps[0], "log")->Size(), 0u) << run.output;
    EXPECT_EQ(eng::JsonText(eng::JsonGet(dumps[1], "log")), "[]");
    // The same lines also reach stderr, as the game writes them.
    std::string first = eng::JsonGet(dumps[0], "log")->At(0)->AsString();
    EXPECT_NE(run.errors.find(first), std::string::npos) << run.errors;
}

TEST_F(SessionRun, ABadLineFailsWithItsNumberBeforeAnyFrameRuns) {
    auto run = Run("dump\n# fine\nframes ten\njump 1 2\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "") << "nothing ran";
    EXPECT_NE(run.errors.find("test.session:3: the frame count must be a whole number"), std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("test.session:4: unknown command jump"), std::string::npos) << run.errors;
}

TEST_F(SessionRun, AFailedExpectStopsTheScriptAtItsLine) {
    // 10 frames of 1/60 s make 0.166667 s, the value the message must show.
    auto run = Run("frames 10\nexpect time == 5\ndump\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, "") << "the dump after the failure did not run";
    EXPECT_NE(run.errors.find("test.session:2: expect: time == 5 failed: time is 0.166667"), std::string::npos)
        << run.errors;
}

TEST_F(SessionRun, UntilRunsFramesUntilTheConditionAndFailsOnItsTimeout) {
    auto met = Run("until time >= 0.5\ndump\n");
    ASSERT_EQ(met.status, 0) << met.errors;
    EXPECT_EQ(eng::JsonText(eng::JsonGet(Dumps(met).at(0), "time")), "0.5");
    // The number after the condition is the timeout: time gets to only 0.5 of the 9 asked for, and
    // the message gives the value it reached.
    auto late = Run("until time > 9 0.5\n");
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.errors.find("test.session:1: until: time > 9 did not come true within 0.5 s (time is 0.5)"),
              std::string::npos)
        << late.errors;
}

TEST_F(SessionRun, ExpectNoErrorsFailsARunInWhichTheGameLoggedAnError) {
    // A data folder without the sound configuration: start-up logs an error.
    std::string data = folder_ + "/data";
    // The packed data is copied first, because a file is removed from it and other tests run on
    // the original.
    fs::copy(std::string(VANDREL_BINARY_DIR) + "/data", data, fs::copy_options::recursive);
    fs::remove(data + "/Config/SoundConfig.aka");
    auto quiet = Run("frames 60\n", "--seed 1", "--data '" + data + "'");
    EXPECT_EQ(quiet.status, 0) << "without expect-no-errors an error is only logged";
    auto strict = Run("expect-no-errors\nframes 60\n", "--seed 1", "--data '" + data + "'");
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.errors.find("expect-no-errors: the game logged 1 error(s), the first: LoadTxtBaseFail"),
              std::string::npos)
        << strict.errors;
    auto clean = Run("expect-no-errors\nframes 60\n");
    EXPECT_EQ(clean.status, 0) << clean.errors;
}

TEST_F(SessionRun, CommandsThatCannotRunHereSayWhy) {
    // Each script is well formed, so it passes the check of its lines and fails only when the
    // command runs. For the screenshot only the start of the message is compared, leaving the
    // reason after it open.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nclick Canvas/NoSuchNode\n", "test.session:2: click: there is no node Canvas/NoSuchNode"},
        {"frames 1\nclick Canvas\n", "test.session:2: click: Canvas is no interface node"},
        {"screenshot /nonexistent/folder/out.png\n", "test.session:1: screenshot: "},
    };
    for (const Case& c : cases) {
        auto run = Run(c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.script << run.errors;
    }
}

TEST_F(SessionRun, AScreenshotIsThePngOfTheFrameAtTheScreenSize) {
    std::string png = folder_ + "/shot.png";
    auto run = Run("screen 360 640\nframes 30\nscreenshot \"" + png + "\"\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    std::ifstream in(png, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // A PNG opens with 8 bytes of signature, then 4 of length and 4 of type, so the width starts
    // at byte 16 and the height at 20, most significant byte first: 360 is stored as 0, 0, 1, 104
    // (256 + 104). The casts keep bytes above 127 from turning negative.
    auto be32 = [&](std::size_t at) {
        return (unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 |
               (unsigned char)bytes[at + 2] << 8 | (unsigned char)bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 360) << "width";
    EXPECT_EQ(be32(20), 640) << "height";
}

TEST_F(SessionRun, TheSeedFixesTheRandomChoices) {
    // The people's looks are a random choice at start-up; the level shows
    // them. The same seed gives the same run; some other seed another look.
    const char* script =
        "until screen VandrelStartGUI\nclick Canvas/GUIParent/VandrelStartGUI/Btn/StartBtn\n"
        "until screen VandrelGameGUI 5\nwait 1\ndump\ndump drawn\n";
    auto a = Run(script, "--seed 42");
    auto b = Run(script, "--seed 42");
    ASSERT_EQ(a.status, 0) << a.errors;
    EXPECT_EQ(a.output, b.output);
    std::set<std::string> looks;
    // Several seeds are tried because two of them may by chance give the same look.
    for (int seed = 1; seed <= 6; ++seed) {
        auto run = Run(script, "--seed " + std::to_string(seed));
        ASSERT_EQ(run.status, 0) << run.errors;
        eng::Json drawn = eng::JsonGet(Dumps(run).at(1), "drawn");
        // The look is part of the node path, so different paths below PeopleParent count as
        // different looks; rfind with position 0 tests for the prefix.
        for (const auto& member : drawn->Members())
            if (member.first.rfind("GameParent/PeopleParent/", 0) == 0) looks.insert(member.first);
    }
    EXPECT_GT(looks.size(), 1u) << "every seed gave the same person look";
}

TEST_F(SessionRun, BadCommandLinesAndMissingScriptsAreRefused) {
    std::string data = testsupport::PackedDataOption();
    EXPECT_EQ(testsupport::RunGame(persistent_, data + " --script").status, 2);
    EXPECT_EQ(testsupport::RunGame(persistent_, data + " --script x --seed -1").status, 2);
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value, so the seed has to fit in 32
    // bits without a sign.
    EXPECT_EQ(testsupport::RunGame(persistent_, data + " --script x --seed 4294967296").status, 2);
    EXPECT_EQ(testsupport::RunGame(persistent_, data + " --script x --frames 3").status, 2);
    auto missing = testsupport::RunGame(persistent_, data + " --script /nonexistent/x.session");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot read the script /nonexistent/x.session"), std::string::npos);
    // The missing data folder is reported at the script's first line, and as a failed run with
    // status 1, not as a bad option.
    auto noScene = Run("frames 1\n", "", "--data /nonexistent/data");
    EXPECT_EQ(noScene.status, 1);
    EXPECT_NE(noScene.errors.find("test.session:1: cannot load the start scene"), std::string::npos)
        << noScene.errors;
}

TEST_F(SessionRun, AScreenSizeIsTakenBeforeStartUpOrAsAResizeAndChecked) {
    // Here the size comes before the first frame; below it comes after one, as a resize, and a
    // width of 0 fails the run.
    auto run = Run("screen 1080 1920\nframes 1\n");
    EXPECT_EQ(run.status, 0) << run.errors;
    auto bad = Run("frames 1\nscreen 0 5\n");
    EXPECT_EQ(bad.status, 1);
}
