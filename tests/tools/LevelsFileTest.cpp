// Level files as text: moving step lines, finding level files, reading moves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tools/levels/LevelFile.h"
#include "tools/levels/LevelTypes.h"

namespace levels {
namespace {

namespace fs = std::filesystem;

TEST(LevelsFile, StepLinesAreReplacedAndEverythingElseKept) {
    // Old steps anywhere, mixed line endings, an empty line: only the step
    // lines go, each with its line feed.
    const std::string text =
        "Step1-9-9-9-9\r\nSIZE 3/2\n\nLIMIT 0/10\r\nStep2-8-8-8-8\nSTARS 1/2/3\n10 10 10\n12 11 20";
    EXPECT_EQ(WithoutStepLines(text), "SIZE 3/2\n\nLIMIT 0/10\r\nSTARS 1/2/3\n10 10 10\n12 11 20");
    // The old steps go first, then the new ones are put in front, numbered from 1 in list order.
    // Step lines end in a carriage return and line feed even here, where "SIZE 3/2" keeps its bare
    // line feed.
    EXPECT_EQ(WithSolution(text, {{0, 0, 2, 0}, {2, 0, 0, 0}}),
              "Step1-0-0-2-0\r\nStep2-2-0-0-0\r\nSIZE 3/2\n\nLIMIT 0/10\r\nSTARS 1/2/3\n10 10 10\n12 11 20");
    // With no moves and no old steps the text comes back byte for byte.
    EXPECT_EQ(WithSolution("SIZE 1/1\n12\n", {}), "SIZE 1/1\n12\n");
    EXPECT_EQ(StepLine(12, {3, 0, 3, 2}), "Step12-3-0-3-2\r\n");
}

TEST(LevelsFile, ALineMerelyContainingStepStays) {
    // Only a line that begins with "Step" is a step line.
    EXPECT_EQ(WithoutStepLines(" Step1-0-0-1-0\nSIZE 1/1\nxStep\n"), " Step1-0-0-1-0\nSIZE 1/1\nxStep\n");
    // A step line at the end of the text has no line feed to take along, yet it must still go
    // whole.
    EXPECT_EQ(WithoutStepLines("Step1-0-0-1-0"), "");
}

TEST(LevelsFile, AByteOrderMarkStaysFirstAndHidesNoStepLine) {
    const std::string bom = "\xEF\xBB\xBF";
    // The step line starts at byte 3 here, so looking for "Step" only at byte 0 or after a line
    // feed would miss it.
    EXPECT_EQ(WithoutStepLines(bom + "Step1-0-0-2-0\r\nSIZE 3/1\r\n12 11 20\r\n"), bom + "SIZE 3/1\r\n12 11 20\r\n");
    EXPECT_EQ(WithoutStepLines(bom + "SIZE 1/1\n12\n"), bom + "SIZE 1/1\n12\n");
    // New steps go in behind the mark, which has to remain the first three bytes of the file.
    EXPECT_EQ(WithSolution(bom + "Step1-9-9-9-9\r\nSIZE 3/1\r\n12 11 20\r\n", {{0, 0, 2, 0}}),
              bom + "Step1-0-0-2-0\r\nSIZE 3/1\r\n12 11 20\r\n");
}

TEST(LevelsFile, LevelFilesOfAFolderInNumberOrder) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("levels_file_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    for (const char* name : {"10.txt", "2.txt", "1.txt", "notes.txt", "3.md", "x1.txt", "4.txt.bak"})
        std::ofstream(dir / name) << "SIZE 1/1\n12\n";
    fs::create_directories(dir / "5.txt");  // a folder is no level
    std::vector<std::string> names;
    for (const auto& p : LevelFilesIn(dir)) names.push_back(p.filename().string());
    // Compared as text, "10.txt" would come before "2.txt"; the order has to follow the number.
    EXPECT_EQ(names, (std::vector<std::string>{"1.txt", "2.txt", "10.txt"}));
    fs::remove_all(dir);
}

TEST(LevelsFile, WriteReplacesTheFileWhole) {
    fs::path dir = fs::temp_directory_path() / ("levels_write_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "1.txt";
    std::string error;
    ASSERT_TRUE(WriteText(file, "a long first text", &error)) << error;
    // The second text is shorter on purpose: writing over the old bytes without cutting the file
    // would leave "shortg first text".
    ASSERT_TRUE(WriteText(file, "short", &error)) << error;
    EXPECT_EQ(ReadText(file, &error).value_or("?"), "short");
    // The ".writing" name must be gone once a write has succeeded.
    EXPECT_FALSE(fs::exists(dir / "1.txt.writing"));
    EXPECT_FALSE(WriteText(dir / "missing" / "1.txt", "x", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_FALSE(ReadText(dir / "none.txt", &error));
    EXPECT_FALSE(ReadText(dir, &error));  // a folder is not a file
    fs::remove_all(dir);
}

TEST(LevelsFile, MoveTexts) {
    EXPECT_EQ(MoveText({1, 0, 3, 0}), "1,0,3,0");
    EXPECT_EQ(ParseMove("1,0,3,0"), (Move{1, 0, 3, 0}));
    EXPECT_EQ(ParseMove(" 1, 0 ,3,0 "), (Move{1, 0, 3, 0}));
    // A move is exactly four whole numbers between commas. Blanks around a number are accepted, an
    // empty field is not.
    for (const char* bad : {"", "1,0,3", "1,0,3,0,5", "a,0,3,0", "1,,0,3", "1;0;3;0", "1.5,0,3,0"})
        EXPECT_FALSE(ParseMove(bad)) << bad;

    std::string error;
    auto list = ParseMoveList("0,0,2,0;2,0,4,0", &error);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, (std::vector<Move>{{0, 0, 2, 0}, {2, 0, 4, 0}}));
    // Empty text is a valid list of no moves, unlike the empty entry between two semicolons below,
    // which fails the whole list.
    EXPECT_EQ(ParseMoveList("", &error)->size(), 0u);
    EXPECT_FALSE(ParseMoveList("0,0,2,0;;2,0,4,0", &error));
    EXPECT_FALSE(ParseMoveList("0,0,2,0;oops", &error));
    // The message counts moves from 1 and quotes the entry it could not read.
    EXPECT_NE(error.find("move 2 \"oops\""), std::string::npos) << error;
}

}  // namespace
}  // namespace levels
