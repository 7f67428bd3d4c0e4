/*
 * Encrypts and decrypts whole blocks with AES-256-CBC and converts between bytes and hex text.
 * Both cipher calls go through Run and differ only in the direction flag it hands to OpenSSL. Bad
 * sizes, odd or non-hex text and library failures come back as none.
 */
#include "engine/io/Cipher.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace eng {

namespace {

std::optional<std::string> Run(std::string_view data, std::string_view key, std::string_view iv, bool encrypt) {
    if (key.size() != 32 || iv.size() != 16 || data.size() % 16 != 0) return std::nullopt;
    // Tested after the key and IV sizes, so empty data with a wrong-sized key still gives none.
    if (data.empty()) return std::string();
    if (data.size() > static_cast<std::size_t>(INT_MAX) - 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    // Padding is on by default in OpenSSL; with it, 16 bytes would encrypt to 32 and decryption
    // would try to strip a pad.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // One spare block for the library to write into; the resize below cuts the string back to the
    // bytes produced.
    std::string out(data.size() + 16, '\0');
    int len = 0, tail = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len, reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(len + tail));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> Cipher::Aes256CbcEncrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Run(data, key, iv, true);
}

std::optional<std::string> Cipher::Aes256CbcDecrypt(std::string_view data, std::string_view key, std::string_view iv) {
    return Run(data, key, iv, false);
}

std::optional<std::string> Cipher::FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // For example "4f" gives 4 * 16 + 15 = 79.
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

std::string Cipher::ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The unsigned type keeps c >> 4 within 0..15: byte 233 gives 14 and 9, so "e9".
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

}  // namespace eng
