/*
 * Checks AES-256 in CBC mode and the hex helpers against known bytes. The cipher calls take data,
 * key and IV as raw bytes and return an optional that is empty when a size is wrong. The constants
 * are kept as hex and turned into bytes by FromHex before use.
 */
#include "engine/io/Cipher.h"

#include <gtest/gtest.h>

using eng::Cipher;

namespace {
// The expected bytes come from the openssl command line, run once:
//   openssl enc -aes-256-cbc -nopad
//     -K 000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f
//     -iv 0f0e0d0c0b0a09080706050403020100
// on the 32 bytes of kPlain.
const char* kKeyHex = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";
const char* kIvHex = "0f0e0d0c0b0a09080706050403020100";
// 32 characters make two blocks, so the chaining from the first block to the second is covered
// too.
const char* kPlain = "Vandrel cipher test block 32 by.";
const char* kCipherHex = "e1e46bbc7139639a31f747fb3262c9d9747930d562d9208e1d9412cab6c1702e";

// Dereferences the result unchecked, so it is meant only for the valid constants above.
std::string Hex(const char* h) { return *Cipher::FromHex(h); }
}  // namespace

TEST(Cipher, MatchesOpensslCommandLine) {
    auto out = Cipher::Aes256CbcEncrypt(kPlain, Hex(kKeyHex), Hex(kIvHex));
    ASSERT_TRUE(out);
    EXPECT_EQ(Cipher::ToHex(*out), kCipherHex);
    auto back = Cipher::Aes256CbcDecrypt(*out, Hex(kKeyHex), Hex(kIvHex));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, kPlain);
}

TEST(Cipher, NoPaddingOfItsOwn) {
    std::string block(16, 'a');
    // One full block stays 16 bytes, where PKCS#7 padding would have made it 32.
    EXPECT_EQ(Cipher::Aes256CbcEncrypt(block, Hex(kKeyHex), Hex(kIvHex))->size(), 16u);
    // Empty data is a valid size: the result holds an empty string and is not nullopt.
    EXPECT_EQ(Cipher::Aes256CbcEncrypt("", Hex(kKeyHex), Hex(kIvHex)), std::string());
}

TEST(Cipher, BadSizesGiveNone) {
    std::string key = Hex(kKeyHex), iv = Hex(kIvHex);
    // Sizes just beside multiples of the 16-byte block, and a single byte.
    for (std::size_t n : {1u, 15u, 17u, 31u, 33u}) {
        std::string data(n, 'x');
        EXPECT_EQ(Cipher::Aes256CbcEncrypt(data, key, iv), std::nullopt) << n;
        EXPECT_EQ(Cipher::Aes256CbcDecrypt(data, key, iv), std::nullopt) << n;
    }
    std::string block(16, 'x');
    EXPECT_EQ(Cipher::Aes256CbcEncrypt(block, key.substr(0, 16), iv), std::nullopt);
    EXPECT_EQ(Cipher::Aes256CbcEncrypt(block, key, iv.substr(0, 8)), std::nullopt);
    EXPECT_EQ(Cipher::Aes256CbcDecrypt(block, key + "x", iv), std::nullopt);
}

TEST(Cipher, Hex) {
    // Both letter cases are read. The explicit length is needed because the bytes begin with a
    // zero.
    EXPECT_EQ(Cipher::FromHex("00fFa0"), std::string("\x00\xff\xa0", 3));
    EXPECT_EQ(Cipher::FromHex("abc"), std::nullopt);
    EXPECT_EQ(Cipher::FromHex("zz"), std::nullopt);
    EXPECT_EQ(Cipher::ToHex(std::string("\x00\xff", 2)), "00ff");
}
