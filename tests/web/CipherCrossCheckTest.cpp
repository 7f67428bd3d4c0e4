// The web build's cipher (the AES bundled into the page, run under Node)
// against the desktop's OpenSSL: byte for byte on every shipped ".aka" file
// and on random keys, vectors and inputs of 0 to 100 bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Cipher.h"
#include "framework/CHelper.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;
using eng::Cipher;

namespace {

struct Case {
    bool encrypt;
    std::string key, iv, data;
    std::string what;  // named in a failure
};

fs::path WebBuild() {
    const char* env = std::getenv("VANDREL_WEB_BUILD");
    return env && *env ? fs::path(env) : fs::path(VANDREL_BINARY_DIR) / "web";
}

std::string Bytes(std::mt19937& rng, std::size_t n) {
    std::string s(n, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Expected(const Case& c) {
    auto r = c.encrypt ? Cipher::Aes256CbcEncrypt(c.data, c.key, c.iv) : Cipher::Aes256CbcDecrypt(c.data, c.key, c.iv);
    return r ? Cipher::ToHex(*r) : "none";
}

// Runs the web build's cipher over the cases; one result line per case.
std::vector<std::string> RunWeb(const std::vector<Case>& cases) {
    fs::path program = WebBuild() / "node" / "vandrel-cipher-check.js";
    if (!fs::exists(program)) {
        ADD_FAILURE() << program << " is missing: build the web build (scripts/web) first";
        return {};
    }
    fs::path dir = fs::temp_directory_path() / ("vandrel-cipher-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "cases");
        for (const Case& c : cases)
            out << (c.encrypt ? "E x" : "D x") << Cipher::ToHex(c.key) << " x" << Cipher::ToHex(c.iv) << " x"
                << Cipher::ToHex(c.data) << "\n";
    }
    std::string output;
    int status = test_support::RunCommand("node --no-experimental-fetch '" + program.string() + "' '" +
                                             (dir / "cases").string() + "' '" + (dir / "out").string() + "' 2>&1",
                                         &output);
    EXPECT_EQ(status, 0) << output;
    std::vector<std::string> lines;
    std::istringstream in(ReadAll(dir / "out"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove_all(dir);
    return lines;
}

void ExpectSame(const std::vector<Case>& cases) {
    std::vector<std::string> web = RunWeb(cases);
    ASSERT_EQ(web.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(web[i], Expected(cases[i])) << cases[i].what;
}

std::string GameIv() { return std::string(CHelper::_key1.begin(), CHelper::_key1.end()); }

}  // namespace

TEST(WebCipher, EveryShippedAkaFileDecipheredAndEncipheredAlike) {
    // The source data, the build's packed data and the site's own copy.
    std::vector<fs::path> roots = {fs::path(VANDREL_SOURCE_DIR) / "data", fs::path(VANDREL_BINARY_DIR) / "data",
                                   WebBuild() / "site"};
    std::vector<Case> cases;
    for (const fs::path& root : roots) {
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".aka") continue;
            std::string bytes = ReadAll(entry.path());
            cases.push_back({false, CHelper::KeyText(), GameIv(), bytes, entry.path().string()});
            // What the tools wrote, written again: the plain blocks back.
            auto plain = Cipher::Aes256CbcDecrypt(bytes, CHelper::KeyText(), GameIv());
            ASSERT_TRUE(plain) << entry.path();
            cases.push_back({true, CHelper::KeyText(), GameIv(), *plain, entry.path().string() + " re-enciphered"});
        }
    }
    ASSERT_GE(cases.size(), 2 * 10u) << "the packed data holds the configuration files as .aka";
    ExpectSame(cases);
}

TEST(WebCipher, RandomKeysVectorsAndLengths) {
    std::random_device seeder;
    unsigned seed = seeder();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::vector<Case> cases;
    for (std::size_t n = 0; n <= 100; ++n) {
        std::string key = Bytes(rng, 32), iv = Bytes(rng, 16);
        std::string whole = Bytes(rng, (n + 15) / 16 * 16);  // n bytes filled up to whole blocks
        std::string tag = "length " + std::to_string(n);
        cases.push_back({true, key, iv, Bytes(rng, n), tag + " as it is"});  // refused by both unless whole
        cases.push_back({true, key, iv, whole, tag + " in whole blocks"});
        cases.push_back({false, key, iv, whole, tag + " deciphered"});
        auto sealed = Cipher::Aes256CbcEncrypt(whole, key, iv);
        ASSERT_TRUE(sealed);
        cases.push_back({false, key, iv, *sealed, tag + " round trip"});
    }
    // Keys and vectors of the wrong size give none on both.
    std::string block = Bytes(rng, 16);
    for (std::size_t k : {0u, 16u, 31u, 33u}) cases.push_back({true, Bytes(rng, k), Bytes(rng, 16), block, "key size"});
    for (std::size_t v : {0u, 15u, 17u}) cases.push_back({false, Bytes(rng, 32), Bytes(rng, v), block, "iv size"});
    ExpectSame(cases);
}
