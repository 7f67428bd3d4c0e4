// The game executable, run as a player would run it: its exit status tells
// whether start-up got through.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

// Runs the built game in a separate process with a fresh folder for its saved data, which is
// removed once the run has ended, so no test sees what another saved. The tests pass only
// command-line arguments and read back the exit status and the printed text. Status 0 means
// success, 1 that start-up or the writing of a picture failed, and 2 that an option was refused
// before the game ran.
testsupport::GameRun RunGame(const std::string& args) {
    std::string persistent = testsupport::FreshFolder("persistent");
    testsupport::GameRun r = testsupport::RunGame(persistent, args);
    std::filesystem::remove_all(persistent);
    return r;
}

const std::string kData = testsupport::PackedDataOption();

}  // namespace

TEST(VandrelExecutable, HeadlessStartUpOverThePackedDataSucceeds) {
    auto r = RunGame(kData + " --frames 60");
    EXPECT_EQ(r.status, 0) << r.output;
    // The option takes its value after a space or after an equals sign.
    EXPECT_EQ(RunGame(kData + " --frames=60").status, 0);
    EXPECT_NE(r.output.find("the start screen was requested"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[E] "), std::string::npos) << r.output;
}

TEST(VandrelExecutable, StartUpThatDoesNotGetThroughExitsWithOne) {
    // No frame run: the configuration is never read.
    auto r = RunGame(kData + " --frames 0");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("start-up stopped"), std::string::npos) << r.output;
}

TEST(VandrelExecutable, AMissingDataFolderAndBadArgumentsFail) {
    auto missing = RunGame("--data /nonexistent/vandrel --frames 1");
    EXPECT_EQ(missing.status, 1) << missing.output;
    EXPECT_NE(missing.output.find("cannot load the start scene"), std::string::npos) << missing.output;
    EXPECT_EQ(RunGame(kData + " --frames x").status, 2);
    EXPECT_EQ(RunGame(kData + " --frames=x").status, 2);
    EXPECT_EQ(RunGame(kData + " --bogus").status, 2);
}

TEST(VandrelExecutable, AsALevelDesignerTheLevelsComeFromTheGivenFolder) {
    std::filesystem::path levels = testsupport::FreshFolder("levels");
    // An empty folder: the levels are looked for there, not in the packed data.
    auto empty = RunGame(kData + " --frames 60 --designer " + levels.string());
    // Finding no levels is reported but does not stop start-up, so the status is still 0.
    EXPECT_EQ(empty.status, 0) << empty.output;
    EXPECT_NE(empty.output.find("no level file at all in " + levels.string()), std::string::npos) << empty.output;
    std::filesystem::copy(std::filesystem::path(VANDREL_SOURCE_DIR) / "data/Resources/Levels", levels,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto full = RunGame(kData + " --frames 60 --designer " + levels.string());
    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(full.output.find("[E] "), std::string::npos) << full.output;
    EXPECT_EQ(RunGame(kData + " --frames 60 --designer=" + levels.string()).status, 0);
    // A folder that does not exist is refused as a bad option with 2, unlike an empty one, which
    // is accepted.
    EXPECT_EQ(RunGame(kData + " --frames 1 --designer " + (levels / "missing").string()).status, 2);
    EXPECT_EQ(RunGame(kData + " --frames 1 --designer").status, 2);
    std::filesystem::remove_all(levels);
}

TEST(VandrelExecutable, HeadlessItWritesTheStartScreenAsAPngOnceItIsReady) {
    namespace fs = std::filesystem;
    fs::path png = fs::temp_directory_path() / ("vandrel-start-" + std::to_string(::getpid()) + ".png");
    // A file left under this name by an earlier run would make the existence check below pass
    // without a new picture.
    fs::remove(png);
    testsupport::GameRun r = RunGame(kData + " --headless --screenshot " + png.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("the start screen is ready after"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(png)) << r.output;
    // A PNG of the design size: the signature and the IHDR's width and height.
    std::FILE* f = std::fopen(png.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // 24 bytes hold the 8-byte signature, the chunk's length and type of 4 bytes each, then width
    // and height of 4 bytes each, so these two start at 16 and 20.
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    // Put together from big-endian bytes: 720 is 2 * 256 + 208, and 1280 is 5 * 256.
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 720);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 1280);
    fs::remove(png);
}

TEST(VandrelExecutable, PlayerOptionsAreCheckedAndAScreenshotThatCannotBeWrittenFails) {
    // Status and text are both checked: the status tells a refused option (2) from a run that
    // failed (1), and the text shows that the intended option was the cause. The screenshot case
    // with a missing folder has well-formed options and fails only on writing, hence 1.
    struct Case {
        const char* args;
        int status;
        const char* says;
    } cases[] = {
        {" --size 0x100 --frames 1", 2, "--size takes"},
        {" --size 720 --frames 1", 2, "--size takes"},
        {" --size 720x1280x3 --frames 1", 2, "--size takes"},
        {" --frames -3", 2, "--frames takes"},
        {" --screenshot", 2, "--screenshot needs a value"},
        {" --headless --frames 1 --screenshot /nonexistent/dir/x.png", 1, "cannot write /nonexistent/dir/x.png"},
        {" --help", 0, "--screenshot FILE"},
    };
    for (const auto& c : cases) {
        testsupport::GameRun r = RunGame(kData + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
}

// A folder or platform option without its value or with a value the game
// cannot take refuses to run, as any other bad option; --frames is capped
// as a script's frames are.
TEST(VandrelExecutable, BadFolderAndPlatformValuesAndHugeFrameCountsExitWithTwo) {
    // The case text follows kData, which already gives a data folder, so a later --data without a
    // value is refused even though an earlier one was good. 10000001 is one past the limit, and
    // 9223372036854775807 is the largest signed 64-bit number, which must not wrap into the range.
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {" --frames 1 --data", "Option --data needs a value"},
        {" --data= --frames 1", "Option --data needs a value"},
        {" --persistent= --frames 1", "Option --persistent needs a value"},
        {" --frames 1 --app-data ''", "Option --app-data needs a value"},
        {" --platform Amiga --frames 1", "Unknown platform Amiga"},
        {" --frames 10000001", "--frames takes a whole number of frames from 0 to 10000000"},
        {" --frames 9223372036854775807", "--frames takes a whole number of frames from 0 to 10000000"},
    };
    for (const auto& c : cases) {
        testsupport::GameRun r = RunGame(kData + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        // A run reports its frames with "ran", so the word's absence shows that the refusal came
        // before the frames.
        EXPECT_EQ(r.output.find("ran "), std::string::npos) << c.args << "\n" << r.output;
    }
}

// A huge bad word is not echoed whole: its start and its size are.
TEST(VandrelExecutable, AHugeBadWordIsCutShortInTheError) {
    const std::string word(100000, 'q');
    // The word is tried as an option name, a size and a platform, three places where a bad word is
    // quoted back.
    for (const std::string& args : {" --" + word, " --size " + word, " --platform " + word}) {
        testsupport::GameRun r = RunGame(kData + args);
        EXPECT_EQ(r.status, 2);
        EXPECT_LT(r.output.size(), 4000u) << r.output.substr(0, 300);
        // Only the first digits of the size are compared, so 100000 matches, and so would 100002
        // if the two dashes are counted.
        EXPECT_NE(r.output.find("\xE2\x80\xA6 (1000"), std::string::npos) << r.output.substr(0, 300);
    }
}

// Over a damaged copy of the packed data start-up stops on the file it
// cannot use: --frames and --exit-when-ready end at once with 1 and name it.
TEST(VandrelExecutable, ADamagedStartUpFileEndsTheRunAtOnceWithOne) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        const char* named;
    } cases[] = {
        {"Config/SoundConfig.aka", "Config\\SoundConfig"},
        {"sources/prefab/gui/vandrelstartgui.bundle", "VandrelStartGUI"},
    };
    for (const Case& c : cases) {
        fs::path data = testsupport::FreshFolder("data");
        fs::copy(VANDREL_BINARY_DIR "/data", data, fs::copy_options::recursive);
        // Emptied, not removed: the file is still there but has nothing usable in it.
        testsupport::WriteFile((data / c.file).string(), "");
        // Without the early stop the first mode would go on for 100000 frames and the second would
        // wait for a start screen that cannot become ready.
        for (const char* mode : {" --frames 100000", " --headless --exit-when-ready"}) {
            testsupport::GameRun r = RunGame("--data " + data.string() + mode);
            EXPECT_EQ(r.status, 1) << c.file << mode << "\n" << r.output;
            EXPECT_NE(r.output.find(std::string("start-up stopped: ")), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(std::string("[E] Start-up stopped: ")), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(c.named), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("ran 100000 frame(s)"), std::string::npos) << r.output;
        }
        fs::remove_all(data);
    }
}

TEST(VandrelExecutable, WithoutADisplayItSaysSoAndRunsHeadless) {
    // Copied into a string, because the pointer from getenv may no longer hold once the variable
    // is unset.
    std::string display = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    // The game inherits this process's environment, so it finds neither variable; it is not told
    // to run headless and has to choose that itself.
    testsupport::GameRun r = RunGame("--frames 30 " + kData);
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    EXPECT_NE(r.output.find("no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("ran 30 frame(s) headless"), std::string::npos) << r.output;
}
