#pragma once
// Textures: an image's size and name, with its encoded file bytes and, when
// someone decoded them, its pixels. The engine itself never decodes: the
// size is read from the file's header (PNG and JPEG), which is all that
// layout and sprites need; a renderer may decode `data` into `pixels`.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> data;    // the encoded file, empty when made in memory
    std::vector<std::uint8_t> pixels;  // RGBA8, rows bottom to top; empty unless decoded

    static TexturePtr Create(std::string name, int width, int height);
    // A texture from PNG or JPEG file bytes; none when the bytes are neither
    // or the header is damaged.
    static TexturePtr FromImageBytes(std::string name, std::string_view bytes);
};

// Reads width and height from a PNG or JPEG header; false when it cannot.
bool ReadImageSize(std::string_view bytes, int* width, int* height);

}  // namespace eng
