#include "engine/io/Cipher.h"

#include "engine/io/CipherBlocks.h"

namespace eng {

namespace {

std::optional<std::string> Run(std::string_view data, std::string_view key, std::string_view iv, bool encrypt) {
    if (key.size() != 32 || iv.size() != 16 || data.size() % 16 != 0) return std::nullopt;
    if (data.empty()) return std::string();
    return cipher::AesCbcBlocks(encrypt, data, key, iv);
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
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

std::string Cipher::ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

}  // namespace eng
