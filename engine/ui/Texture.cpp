/*
 * Finds an image's dimensions by walking the header bytes of a PNG or JPEG, and builds textures
 * around the result. FromImageBytes goes through ReadImageSize, which tries the PNG layout first
 * and the JPEG one second, and reaches Create only when both dimensions are positive. The encoded
 * bytes are then copied into the texture unchanged.
 */
#include "engine/ui/Texture.h"

#include <cstring>

namespace eng {
namespace {

// Reads big-endian without a range check, so callers first make sure that at + bytes fits. The
// bytes 0x01 0x2C give 1 * 256 + 44 = 300.
std::uint32_t Be(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

bool PngSize(std::string_view b, int* w, int* h) {
    static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (b.size() < 24 || std::memcmp(b.data(), kSig, 8) != 0) return false;
    if (b.substr(12, 4) != "IHDR") return false;
    *w = int(Be(b, 16, 4));
    *h = int(Be(b, 20, 4));
    return true;
}

bool JpegSize(std::string_view b, int* w, int* h) {
    if (b.size() < 4 || std::uint8_t(b[0]) != 0xFF || std::uint8_t(b[1]) != 0xD8) return false;
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (std::uint8_t(b[pos]) != 0xFF) return false;
        const std::uint8_t marker = std::uint8_t(b[pos + 1]);
        if (marker == 0xFF) { ++pos; continue; }  // fill byte
        if (marker == 0xD9 || marker == 0xDA) return false;  // end or scan before any frame header
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { pos += 2; continue; }
        // The length counts its own two bytes but not the marker's, so a value under 2 is
        // malformed. A segment at 2 with length 16 puts the next marker at 2 + 2 + 16 = 20.
        const std::size_t len = Be(b, pos + 2, 2);
        if (len < 2) return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (pos + 9 > b.size()) return false;
            *h = int(Be(b, pos + 5, 2));
            *w = int(Be(b, pos + 7, 2));
            return true;
        }
        pos += 2 + len;
    }
    return false;
}

}  // namespace

bool ReadImageSize(std::string_view bytes, int* width, int* height) {
    int w = 0, h = 0;
    if (!PngSize(bytes, &w, &h) && !JpegSize(bytes, &w, &h)) return false;
    // A PNG dimension with its top bit set turns negative in the cast to int and is refused here
    // along with zero, before the outputs are written.
    if (w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    return true;
}

TexturePtr Texture::Create(std::string name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = width > 0 ? width : 0;
    t->height = height > 0 ? height : 0;
    return t;
}

TexturePtr Texture::FromImageBytes(std::string name, std::string_view bytes) {
    int w = 0, h = 0;
    if (!ReadImageSize(bytes, &w, &h)) return nullptr;
    auto t = Create(std::move(name), w, h);
    t->data.assign(bytes.begin(), bytes.end());
    return t;
}

}  // namespace eng
