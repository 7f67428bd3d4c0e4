#pragma once
// The block work of eng::Cipher, one implementation per platform: OpenSSL's
// libcrypto on the desktop (engine/io/CipherOpenSsl.cpp), an AES bundled into
// the page in the browser (engine/platform/web/WebCipher.cpp). Cipher checks
// the sizes first: a 32-byte key, a 16-byte IV and a non-empty whole number
// of 16-byte blocks. None when the library fails.
#include <optional>
#include <string>
#include <string_view>

namespace eng::cipher {

std::optional<std::string> AesCbcBlocks(bool encrypt, std::string_view data, std::string_view key,
                                        std::string_view iv);

}  // namespace eng::cipher
