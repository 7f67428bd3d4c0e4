// The browser has no OpenSSL: the blocks go through the AES bundled into the
// page (engine/platform/web/WebCipher.lib.js).
#include <string>

#include "engine/io/CipherBlocks.h"

extern "C" int vandrel_aes_cbc(int encrypt, const unsigned char* data, std::size_t size, const unsigned char* key,
                               const unsigned char* iv, unsigned char* out);

namespace eng::cipher {

std::optional<std::string> AesCbcBlocks(bool encrypt, std::string_view data, std::string_view key,
                                        std::string_view iv) {
    std::string out(data.size(), '\0');
    auto bytes = [](std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); };
    if (vandrel_aes_cbc(encrypt ? 1 : 0, bytes(data), data.size(), bytes(key), bytes(iv),
                        reinterpret_cast<unsigned char*>(out.data())) != 1)
        return std::nullopt;
    return out;
}

}  // namespace eng::cipher
