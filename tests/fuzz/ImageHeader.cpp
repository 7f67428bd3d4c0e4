// Image headers: a size is read only where the header says one, it matches
// the PNG header's own fields, and a texture made from the bytes has it.
#include <string>

#include "engine/ui/Texture.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes = fuzz::Text(data, size);
    int width = -1, height = -1;
    bool read = eng::ReadImageSize(bytes, &width, &height);
    if (read) FUZZ_CHECK(width > 0 && height > 0);
    const bool png = bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
    if (read && png && size >= 24) {
        FUZZ_CHECK(static_cast<std::uint32_t>(width) == BigEndian(data + 16));
        FUZZ_CHECK(static_cast<std::uint32_t>(height) == BigEndian(data + 20));
    }
    eng::TexturePtr texture = eng::Texture::FromImageBytes("fuzz", bytes);
    FUZZ_CHECK((texture != nullptr) == read);
    if (texture) FUZZ_CHECK(texture->width == width && texture->height == height);
    return 0;
}
