// ".aka" blocks: the game's decipher and the level designers' tool agree on
// every input (both refuse it, or both give the same text), and whatever
// either enciphers the other reads back unchanged.
#include <string>

#include "framework/CHelper.h"
#include "puzzle/SmallManager.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/aka/Aka.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(fuzz::Text(data, size));
    const std::string key = SmallManager::sStrKey;
    const std::string iv(CHelper::_key1.begin(), CHelper::_key1.end());
    std::string error;
    auto game = CHelper::AESDecrypt(bytes, key);
    auto tool = aka::Decode(bytes, key, iv, &error);
    FUZZ_CHECK(game.has_value() == tool.has_value());
    if (game) FUZZ_CHECK(*game == *tool);

    auto byGame = CHelper::AESEncrypt(bytes, key);
    auto byTool = aka::Encode(bytes, key, iv, &error);
    FUZZ_CHECK(byGame && byTool);
    FUZZ_CHECK(*byGame == *byTool);
    auto back = aka::Decode(*byGame, key, iv, &error);
    FUZZ_CHECK(back && *back == bytes);
    return 0;
}
