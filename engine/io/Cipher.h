#pragma once
// AES-256 in CBC mode without padding (OpenSSL's libcrypto does the work).
// The caller pads: input whose length is not a multiple of 16 bytes, a key
// that is not 32 bytes or an IV that is not 16 bytes gives none.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Cipher {
public:
    static std::optional<std::string> Aes256CbcEncrypt(std::string_view data, std::string_view key,
                                                       std::string_view iv);
    static std::optional<std::string> Aes256CbcDecrypt(std::string_view data, std::string_view key,
                                                       std::string_view iv);
    // Hex digits (either case, even count) to bytes; none otherwise.
    static std::optional<std::string> FromHex(std::string_view hex);
    // Bytes to lower-case hex digits.
    static std::string ToHex(std::string_view bytes);
};

}  // namespace eng
