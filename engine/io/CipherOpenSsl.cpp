/*
 * Runs AES-256-CBC over whole blocks through OpenSSL and returns none when a library step fails or
 * the data is too long.
 */
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "engine/io/CipherBlocks.h"

namespace eng::cipher {

std::optional<std::string> AesCbcBlocks(bool encrypt, std::string_view data, std::string_view key,
                                        std::string_view iv) {
    if (data.size() > static_cast<std::size_t>(INT_MAX) - 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // Key and IV lengths are not checked here: OpenSSL reads 32 and 16 bytes from these pointers,
    // so the caller must have checked them.
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    std::string out(data.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1)
        return std::nullopt;
    // With padding off this adds no bytes and fails if the data did not end on a block boundary.
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

}  // namespace eng::cipher
