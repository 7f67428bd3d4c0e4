/*
 * Exercises the file helpers on real files in a folder of its own for each test. Reads answer with
 * an optional value, so a missing file and an empty one stay apart, while writes, removals and
 * folder creation answer true or false instead of throwing. Contents must come back byte for byte,
 * whatever the bytes or the size.
 */
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>

using eng::Files;

namespace {
class FilesTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // One folder per test: ctest may run the cases side by side.
        dir = std::string(VANDREL_BINARY_DIR) + "/ec-files-test-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST_F(FilesTest, WriteTruncatesAppendAddsReadGivesItBack) {
    std::string path = dir + "/save/kk.aka";  // parent folders made as needed
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_EQ(Files::Read(path), std::nullopt);
    ASSERT_TRUE(Files::Write(path, "first text"));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::Read(path), "first text");
    // Shorter than the first text on purpose: if Write did not truncate, the tail of "first text"
    // would still be there.
    ASSERT_TRUE(Files::Write(path, "2nd"));
    EXPECT_EQ(Files::Read(path), "2nd");
    ASSERT_TRUE(Files::Append(path, "+more\n"));
    EXPECT_EQ(Files::Read(path), "2nd+more\n");
    ASSERT_TRUE(Files::Write(path, ""));
    EXPECT_EQ(Files::Read(path), "");  // empty, not missing
}

TEST_F(FilesTest, AppendCreatesAMissingFile) {
    std::string path = dir + "/error.txt";
    ASSERT_TRUE(Files::Append(path, "line\n"));
    ASSERT_TRUE(Files::Append(path, "line\n"));
    EXPECT_EQ(Files::Read(path), "line\nline\n");
}

TEST_F(FilesTest, BinaryAndUtf8BytesSurvive) {
    // Seven bytes with an explicit length, as the leading zero would otherwise make the string
    // empty. The 0xff is not valid UTF-8, and the CR LF pair would suffer from a text mode that
    // translates line ends.
    std::string bytes("\0\xff\r\n\xe7\xa7\xbb", 7);
    ASSERT_TRUE(Files::Write(dir + "/b.bin", bytes));
    EXPECT_EQ(Files::Read(dir + "/b.bin"), bytes);
}

TEST_F(FilesTest, FailuresAnswerFalseOrNone) {
    ASSERT_TRUE(Files::MakeDirectories(dir + "/a/b"));
    EXPECT_TRUE(Files::IsDirectory(dir + "/a/b"));
    EXPECT_EQ(Files::Read(dir + "/a"), std::nullopt);  // a folder is no file
    EXPECT_FALSE(Files::Write(dir + "/a", "x"));
    EXPECT_FALSE(Files::Write("", "x"));
    ASSERT_TRUE(Files::Write(dir + "/file", "x"));
    EXPECT_FALSE(Files::Write(dir + "/file/inner", "x"));  // parent is a file
    EXPECT_FALSE(Files::MakeDirectories(dir + "/file"));
    EXPECT_TRUE(Files::Remove(dir + "/file"));
    // Nothing is left to remove, and that counts as a failure.
    EXPECT_FALSE(Files::Remove(dir + "/file"));
}

TEST_F(FilesTest, ListAndJoin) {
    ASSERT_TRUE(Files::Write(dir + "/Prefab/GUI/b.prefab", "{}"));
    ASSERT_TRUE(Files::Write(dir + "/Prefab/a.prefab", "{}"));
    // A plain listing names direct entries, folders included. The recursive one below gives files
    // by their relative path and leaves the folders out. "GUI" comes first because capitals sort
    // before small letters in byte order.
    EXPECT_EQ(Files::List(dir + "/Prefab"), (std::vector<std::string>{"GUI", "a.prefab"}));
    EXPECT_EQ(Files::List(dir + "/Prefab", true), (std::vector<std::string>{"GUI/b.prefab", "a.prefab"}));
    EXPECT_TRUE(Files::List(dir + "/none").empty());
    EXPECT_EQ(Files::Join("a", "b"), "a/b");
    EXPECT_EQ(Files::Join("a/", "b"), "a/b");
    EXPECT_EQ(Files::Join("a/", "/b"), "a/b");
    // No slash is added after an empty first part, as that would turn a relative path into an
    // absolute one.
    EXPECT_EQ(Files::Join("", "b"), "b");
}

TEST_F(FilesTest, ABigFileAndSpecialFilesReadWhole) {
    // Larger than any read buffer, every byte value.
    std::string big(3 * 1024 * 1024 + 17, '\0');
    // The pattern repeats after 251 bytes (0, 131, 11, 142 and so on). As 251 is prime, it never
    // lines up with blocks of a power of two, so a block that was lost, doubled or swapped changes
    // the content.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = char(i * 131 % 251);
    ASSERT_TRUE(Files::Write(dir + "/big.bin", big));
    EXPECT_EQ(Files::Read(dir + "/big.bin"), big);
    auto bytes = Files::ReadBytes(dir + "/big.bin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), big);
    EXPECT_EQ(Files::ReadBytes(dir + "/missing"), std::nullopt);
    ASSERT_TRUE(Files::Write(dir + "/empty", ""));
    // An empty file gives a present but empty list, unlike the missing file above.
    EXPECT_TRUE(Files::ReadBytes(dir + "/empty")->empty());
    // A file whose size the system does not know ahead is read to its end.
    if (Files::IsFile("/proc/self/status")) {
        // Linux reports a size of 0 for such files, so a read that trusts the size would return
        // nothing.
        EXPECT_NE(Files::Read("/proc/self/status")->find("Name:"), std::string::npos);
    }
}
