// The encrypted block format of the save file and the ".aka" files: text,
// zero fill, fill count, under AES-256-CBC without the cipher's own padding.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/io/Cipher.h"
#include "framework/CHelper.h"
#include "puzzle/SmallManager.h"

namespace {

namespace fs = std::filesystem;

// Checks the block format from both sides: text goes through CHelper::AESEncrypt, and the result
// is read back both by the openssl command and by CHelper::AESDecrypt. Blocks that AESEncrypt
// would never write are built by calling eng::Cipher directly with the same key and vector. Ivs()
// supplies that vector as a string made from the bytes of CHelper::_key1, for the command line and
// for those direct calls.
std::string Ivs() { return std::string(reinterpret_cast<const char*>(CHelper::_key1.data()), CHelper::_key1.size()); }

// Deciphers with the openssl command, independently of our own cipher code.
std::string OpensslDecrypt(const std::string& cipherText) {
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's in.bin and out.bin.
    fs::path dir = fs::temp_directory_path() / ("vandrel-aes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path in = dir / "in.bin";
    fs::path out = dir / "out.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before openssl opens it. A named stream could still hold bytes in its buffer when the
    // command runs.
    std::ofstream(in, std::ios::binary) << cipherText;
    // With -nopad openssl hands back each decrypted byte, so the zero fill and the count stay
    // visible. Without it openssl would look for its own padding at the end and refuse these
    // blocks.
    std::string command = "openssl enc -d -aes-256-cbc -nopad -K " + eng::Cipher::ToHex(CHelper::KeyText()) +
                          " -iv " + eng::Cipher::ToHex(Ivs()) + " -in " + in.string() + " -out " + out.string();
    int status = std::system(command.c_str());
    // ASSERT macros need a function returning void, so a failed command is recorded here and the
    // function still returns what it could read.
    EXPECT_EQ(status, 0) << command;
    std::ifstream file(out, std::ios::binary);
    std::string plain((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    fs::remove_all(dir);
    return plain;
}

TEST(AesBlockTest, TheBuildSettingsAreAKeyOf32CharactersAndAVectorOf16Bytes) {
    EXPECT_EQ(CHelper::KeyText(), std::string(VANDREL_AES_KEY_TEXT));
    // AES-256 takes a key of 256 bits, which is 32 characters of 8 bits.
    EXPECT_EQ(CHelper::KeyText().size(), 32u);
    EXPECT_EQ(SmallManager::sStrKey, CHelper::KeyText());  // the recorder's key is the framework's
    EXPECT_EQ(eng::Cipher::ToHex(Ivs()), eng::Cipher::ToHex(*eng::Cipher::FromHex(VANDREL_AES_IV_HEX)));
    EXPECT_EQ(CHelper::_key1.size(), 16u);
}

TEST(AesBlockTest, BlocksCarryTheTextTheZeroFillAndTheFillCount) {
    struct Case {
        std::size_t n;
        std::size_t fill;
    };
    // The fill is 15 - n % 16, so that text, fill and count end on a 16-byte boundary. For n = 14
    // that is 14 + 1 + 1 = 16; for n = 15 the count alone completes the block; for n = 16 a second
    // block is needed, 16 + 15 + 1 = 32.
    for (Case c : {Case{0, 15}, Case{2, 13}, Case{14, 1}, Case{15, 0}, Case{16, 15}, Case{31, 0}, Case{32, 15}}) {
        std::string text(c.n, 'x');
        for (std::size_t i = 0; i < c.n; ++i) text[i] = static_cast<char>('a' + i % 26);
        auto block = CHelper::AESEncrypt(text, CHelper::KeyText());
        ASSERT_TRUE(block) << c.n;
        EXPECT_EQ(block->size(), c.n + c.fill + 1) << c.n;
        EXPECT_EQ(block->size() % 16, 0u) << c.n;
        std::string plain = OpensslDecrypt(*block);
        // The count is one raw byte, not a digit: "ab" is followed by 13 zero bytes and then the
        // byte 13.
        std::string want = text + std::string(c.fill, '\0') + static_cast<char>(c.fill);
        EXPECT_EQ(plain, want) << c.n;
        EXPECT_EQ(CHelper::AESDecrypt(*block, CHelper::KeyText()), text) << c.n;
    }
}

TEST(AesBlockTest, TheEmptyStoreBlock) {
    auto block = CHelper::AESEncrypt("{}", CHelper::KeyText());
    ASSERT_TRUE(block);
    std::string plain = OpensslDecrypt(*block);
    // A hard stop, because back() on an empty string is undefined and substr(2, 13) throws when
    // fewer than 2 bytes came back.
    ASSERT_EQ(plain.size(), 16u);
    EXPECT_EQ(plain.substr(0, 2), "{}");
    EXPECT_EQ(plain.substr(2, 13), std::string(13, '\0'));
    EXPECT_EQ(plain.back(), '\x0d');
}

TEST(AesBlockTest, TextsRoundTripByteForByte) {
    // The explicit length 3 keeps the zero byte inside "a\0b". That text shows that the decoder
    // has to cut by the count and not at the first zero, and "\xff\xfe" that it may not expect
    // valid UTF-8.
    for (std::string text : {std::string("{\"Gold\":150,\"Level\":3}"), std::string("移动错误"),
                             std::string("a\0b", 3), std::string(1000, 'z'), std::string("\xff\xfe")}) {
        auto block = CHelper::AESEncrypt(text, CHelper::KeyText());
        ASSERT_TRUE(block);
        EXPECT_EQ(CHelper::AESDecrypt(*block, CHelper::KeyText()), text);
    }
}

TEST(AesBlockTest, BadInputDecodesToNone) {
    const std::string& key = CHelper::KeyText();
    // 20 characters take 11 fill bytes and the count, so this is a block of 32 bytes. The cases
    // below then break one thing at a time: no data, 15 bytes, 33 bytes, and a key of the wrong
    // length.
    auto good = *CHelper::AESEncrypt("0123456789abcdef0123", key);
    EXPECT_EQ(CHelper::AESDecrypt("", key), std::nullopt);
    EXPECT_EQ(CHelper::AESDecrypt(good.substr(0, 15), key), std::nullopt);
    EXPECT_EQ(CHelper::AESDecrypt(good + "x", key), std::nullopt);
    EXPECT_EQ(CHelper::AESDecrypt(good, "short key"), std::nullopt);
    EXPECT_EQ(CHelper::AESEncrypt("text", "short key"), std::nullopt);

    // Blocks whose count byte the encoder never writes.
    for (unsigned char count : {16, 31, 200, 255}) {
        std::string raw(32, 'q');
        raw.back() = static_cast<char>(count);
        // Calling the cipher directly keeps the chosen last byte as the count; AESEncrypt would
        // append its own fill and count behind it.
        auto forged = eng::Cipher::Aes256CbcEncrypt(raw, key, Ivs());
        ASSERT_TRUE(forged);
        EXPECT_EQ(CHelper::AESDecrypt(*forged, key), std::nullopt) << int(count);
    }
    // A count the encoder could write, but fill bytes it never writes (the
    // designers' tool refuses such a block, and the game now does too).
    for (std::size_t junkAt : {0u, 7u, 14u}) {
        std::string block(16, '\0');
        block.replace(0, 1, "a");
        block[15] = 14;  // "a", then 14 fill bytes, then the count
        block[1 + junkAt % 14] = 'j';
        auto forged = eng::Cipher::Aes256CbcEncrypt(block, key, Ivs());
        ASSERT_TRUE(forged);
        EXPECT_EQ(CHelper::AESDecrypt(*forged, key), std::nullopt) << junkAt;
    }
    // The largest count on a single block leaves the empty text.
    std::string raw(16, '\0');
    raw.back() = 15;
    // An empty text is a value and differs from nullopt: 16 - 1 - 15 leaves 0 characters, yet the
    // block is well formed.
    EXPECT_EQ(CHelper::AESDecrypt(*eng::Cipher::Aes256CbcEncrypt(raw, key, Ivs()), key), std::string());
}

TEST(AesBlockTest, AnotherKeyNeverCrashesAndNeverGivesTheText) {
    // The wrong key has the right length, so the call gets past the length check and really
    // decrypts.
    std::string other(32, 'K');
    // Lengths 1 to 63 go through each fill count from 0 to 15 and through results of one to four
    // blocks.
    for (int n = 1; n < 64; ++n) {
        std::string text(static_cast<std::size_t>(n), 'm');
        auto block = CHelper::AESEncrypt(text, CHelper::KeyText());
        ASSERT_TRUE(block);
        auto wrong = CHelper::AESDecrypt(*block, other);
        // Garbage can end in a believable count by chance, for example a last byte of 0, which
        // asks for no fill at all. A value is therefore allowed here, as long as it is not the
        // original text.
        if (wrong) {
            EXPECT_NE(*wrong, text);
        }
    }
}

}  // namespace
