// vandrel-aka: encoding and decoding files in the ".aka" block format, the
// key and vector options, and the answers to bad input and bad usage.
#include "tools/aka/Aka.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/AppInfo.h"
#include "engine/io/Cipher.h"
#include "engine/io/Files.h"
#include "framework/CHelper.h"

namespace {

namespace fs = std::filesystem;

// Calls aka::Run in-process on files in a folder of the test's own and reads its status, messages
// and output files. Encoded files are also deciphered with the openssl command, so a mistake that
// encode and decode share would still show. The statuses are 0 for done, 1 for input that is
// refused and 2 for wrong usage. The last test runs the built executable through the shell to see
// the same statuses from outside. The key here is 32 ASCII characters, the length the tool asks
// for.
const std::string kOtherKey = "0123456789abcdefghijklmnopqrstuv";
// 32 hex digits, which make the 16 bytes of one cipher block.
const std::string kOtherIv = "000102030405060708090a0b0c0d0e0f";

class AkaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir = fs::temp_directory_path() / ("vandrel-aka-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left its folder behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // One test points the persistent data path at this folder; the setting is global and must
        // not outlive it.
        eng::AppInfo::Reset();
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) { return eng::Files::Read(Path(name)).value_or("<none>"); }
    int Run(std::vector<std::string> args) {
        // The streams are emptied first, so a message found afterwards comes from the last run.
        out.str("");
        err.str("");
        return aka::Run(args, out, err);
    }
    // openssl's view of an encoded file.
    std::string Openssl(const std::string& name, const std::string& keyText, const std::string& ivHex) {
        // With -nopad openssl leaves the end of the text alone. The format has its own fill and
        // count byte, and the caller wants to see them.
        std::string plain = Path(name + ".openssl");
        std::string command = "openssl enc -d -aes-256-cbc -nopad -K " + eng::Cipher::ToHex(keyText) + " -iv " +
                              ivHex + " -in " + Path(name) + " -out " + plain;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return eng::Files::Read(plain).value_or("<none>");
    }
    // The vector used when none is given, in the hex form openssl takes.
    std::string DefaultIvHex() {
        return eng::Cipher::ToHex(std::string(reinterpret_cast<const char*>(CHelper::_key1.data()), 16));
    }

    fs::path dir;
    std::ostringstream out, err;
};

TEST_F(AkaTest, EncodedFilesAreTheTextTheFillAndTheCountUnderTheCipher) {
    // Lengths on both sides of a block boundary, where the fill changes from 1 to 0 to 15.
    for (std::size_t n : {14u, 15u, 16u, 31u}) {
        std::string text(n, 'k');
        Write("plain.json", text);
        ASSERT_EQ(Run({"encode", Path("plain.json"), Path("plain.aka")}), 0) << err.str();
        // Text, fill and one count byte must end on a block. 14 characters take 1 byte of fill, 15
        // take none, 16 take 15 and so grow to two blocks, and 31 take none.
        std::size_t fill = (n + 1) % 16 == 0 ? 0 : 16 - (n + 1) % 16;
        EXPECT_EQ(Openssl("plain.aka", CHelper::KeyText(), DefaultIvHex()),
                  text + std::string(fill, '\0') + static_cast<char>(fill))
            << n;
    }
}

TEST_F(AkaTest, DecodeReadsBackWhatEncodeWrote) {
    // The empty text becomes a block of fill and count alone, and the 16 letters need a second
    // block. The last text starts with a zero byte, like the fill, and needs its length given, as
    // a literal would end there.
    for (std::string text : {std::string("{\"Gold\":150}"), std::string(""), std::string(16, 'a'),
                             std::string("{\"Language\":\"中文\"}\r\n"), std::string("\0\1\2", 3)}) {
        Write("in", text);
        ASSERT_EQ(Run({"encode", Path("in"), Path("mid.aka")}), 0) << err.str();
        ASSERT_EQ(Run({"decode", Path("mid.aka"), Path("back")}), 0) << err.str();
        EXPECT_EQ(Read("back"), text);
    }
}

TEST_F(AkaTest, AFileCanBeConvertedInPlace) {
    Write("same", "[1,2,3]");
    // Works only if the input is read in full before the output is opened, since opening it for
    // writing empties the file.
    ASSERT_EQ(Run({"encode", Path("same"), Path("same")}), 0) << err.str();
    // 7 characters, 8 bytes of fill and the count make 16.
    EXPECT_EQ(Read("same").size(), 16u);
    ASSERT_EQ(Run({"decode", Path("same"), Path("same")}), 0) << err.str();
    EXPECT_EQ(Read("same"), "[1,2,3]");
}

TEST_F(AkaTest, TheSaveFileDecodesToItsJson) {
    eng::AppInfo::SetPersistentDataPath(dir.string());
    // The game's own writer makes kk.aka. Decoding it without options shows that the tool's
    // default key and vector are the game's.
    ASSERT_TRUE(CHelper::StoreJsonStr(R"({"Gold":7,"Level":2})"));
    ASSERT_EQ(Run({"decode", Path("kk.aka"), Path("kk.json")}), 0) << err.str();
    EXPECT_EQ(Read("kk.json"), R"({"Gold":7,"Level":2})");
}

TEST_F(AkaTest, KeyAndVectorCanBeGivenOnTheCommandLine) {
    Write("in", "secret progress");
    // Options may stand before or after the files, and take their value as the next word or after
    // an equals sign. This run and the decode below swap the two spellings.
    ASSERT_EQ(Run({"encode", "--key", kOtherKey, Path("in"), Path("x.aka"), "--iv=" + kOtherIv}), 0) << err.str();
    // The text has 15 characters, so only the count byte follows it, and substr cuts that off.
    EXPECT_EQ(Openssl("x.aka", kOtherKey, kOtherIv).substr(0, 15), "secret progress");
    // The default key and vector do not fit this file. The run fails and leaves no output behind.
    EXPECT_EQ(Run({"decode", Path("x.aka"), Path("default")}), 1);
    EXPECT_FALSE(eng::Files::Exists(Path("default")));
    ASSERT_EQ(Run({"decode", Path("x.aka"), Path("back"), "--key=" + kOtherKey, "--iv", kOtherIv}), 0);
    EXPECT_EQ(Read("back"), "secret progress");
}

TEST_F(AkaTest, BadInputIsRefusedWithAMessageAndStatusOne) {
    Write("plain", "hello");
    Write("odd.aka", std::string(17, 'x'));
    Write("empty.aka", "");
    // Two whole blocks, so it gets past the length check and fails only at the deciphering.
    Write("random.aka", std::string(32, '\x5a'));
    Write("otherkey.aka", *CHelper::AESEncrypt("{\"Gold\":1}", kOtherKey));
    // A folder in the place of the output file cannot be opened for writing, whatever rights the
    // test runs with.
    fs::create_directories(Path("a-folder"));
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* message;
    };
    // The non-ASCII key is 32 bytes long but has only 31 characters, since é takes two bytes in
    // UTF-8; a check of the byte length alone would let it through. The vector of 32 letters g
    // likewise has the right length and the wrong digits.
    const std::vector<Case> cases = {
        {"missing file", {"decode", Path("nothing.aka"), Path("out")}, "no such file"},
        {"length not whole blocks", {"decode", Path("odd.aka"), Path("out")}, "not a multiple of 16"},
        {"empty file", {"decode", Path("empty.aka"), Path("out")}, "empty"},
        {"not a block", {"decode", Path("random.aka"), Path("out")}, "does not decipher"},
        {"another key", {"decode", Path("otherkey.aka"), Path("out")}, "does not decipher"},
        {"short key", {"encode", Path("plain"), Path("out"), "--key", "short"}, "32 ASCII characters"},
        {"non-ASCII key", {"encode", Path("plain"), Path("out"), "--key", "é123456789012345678901234567890"},
         "32 ASCII characters"},
        {"short vector", {"encode", Path("plain"), Path("out"), "--iv", "0011"}, "32 hex digits"},
        {"vector not hex", {"encode", Path("plain"), Path("out"), "--iv", std::string(32, 'g')}, "32 hex digits"},
        {"output not writable", {"encode", Path("plain"), Path("a-folder")}, "cannot write"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 1) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
        // A message must not give away the default key.
        EXPECT_EQ(err.str().find(CHelper::KeyText()), std::string::npos) << c.what;
        // Refused input leaves no output file, not even a partial one.
        EXPECT_FALSE(eng::Files::IsFile(Path("out"))) << c.what;
    }
}

TEST_F(AkaTest, BadUsageGivesTheUsageAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        const char* message;  // what the first line says is wrong
    };
    // None of the files named here exist. Status 2 instead of 1 shows that usage is checked before
    // a file is opened.
    const std::vector<Case> cases = {
        {{}, "no command given"},
        {{"encode"}, "encode takes an input and an output file"},
        {{"encode", "a"}, "encode takes an input and an output file"},
        {{"encode", "a", "b", "c"}, "encode takes an input and an output file"},
        {{"scramble", "a", "b"}, "unknown command scramble"},
        {{"encode", "a", "b", "--colour", "red"}, "--colour"},
        {{"encode", "a", "b", "--key"}, "--key"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(Run(c.args), 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("usage:"), std::string::npos);
    }
    // Asking for help is not an error: the usage goes to the output stream with status 0.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("usage:"), std::string::npos);
}

TEST_F(AkaTest, TheBuiltToolAnswersWithItsExitStatus) {
    const std::string tool = VANDREL_TOOLS_DIR "/aka/vandrel-aka";
    ASSERT_TRUE(eng::Files::IsFile(tool)) << tool;
    Write("in", "{\"Level\":9}");
    auto status = [&](const std::string& args) {
        // std::system returns a wait status, from which the exit status has to be taken. A tool
        // ended by a signal counts as -1.
        int raw = std::system((tool + " " + args + " >/dev/null 2>&1").c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    EXPECT_EQ(status("encode " + Path("in") + " " + Path("in.aka")), 0);
    EXPECT_EQ(status("decode " + Path("in.aka") + " " + Path("back")), 0);
    EXPECT_EQ(Read("back"), "{\"Level\":9}");
    // The plain file is 11 bytes long, not a whole block, so decode refuses it.
    EXPECT_EQ(status("decode " + Path("in") + " " + Path("bad")), 1);
    EXPECT_EQ(status("decode " + Path("missing") + " " + Path("bad")), 1);
    EXPECT_EQ(status("frobnicate"), 2);
}

}  // namespace
