// The game executable, run as a player would run it: its exit status tells
// whether start-up got through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/GameProcess.h"

namespace {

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
    EXPECT_EQ(RunGame(kData + " --bogus").status, 2);
}

TEST(VandrelExecutable, AsALevelDesignerTheLevelsComeFromTheGivenFolder) {
    std::filesystem::path levels = testsupport::FreshFolder("levels");
    // An empty folder: the levels are looked for there, not in the packed data.
    auto empty = RunGame(kData + " --frames 60 --designer " + levels.string());
    EXPECT_EQ(empty.status, 0) << empty.output;
    EXPECT_NE(empty.output.find("关卡数据文本不存在：1"), std::string::npos) << empty.output;
    std::filesystem::copy(std::filesystem::path(VANDREL_SOURCE_DIR) / "data/Resources/Levels", levels,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto full = RunGame(kData + " --frames 60 --designer " + levels.string());
    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(full.output.find("[E] "), std::string::npos) << full.output;
    EXPECT_EQ(RunGame(kData + " --frames 60 --designer=" + levels.string()).status, 0);
    EXPECT_EQ(RunGame(kData + " --frames 1 --designer " + (levels / "missing").string()).status, 2);
    EXPECT_EQ(RunGame(kData + " --frames 1 --designer").status, 2);
    std::filesystem::remove_all(levels);
}
