#pragma once
// A font asset: a family of one or more font files (a Latin face and a CJK
// face, say), loaded into the font backend as one font. A glyph missing
// from the first file is taken from the next (the backend's job).
//
// Text widgets name their font ("font": "Default"); the name is resolved
// through eng::Assets. Without a font (not resolved yet, or missing) text
// is measured and drawn with the backend's default font.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Font;
using FontPtr = std::shared_ptr<Font>;

class Font {
public:
    std::string name;
    // The encoded font files (TrueType/OpenType), first choice first;
    // shared with the font backend, which reads glyphs from them (never null).
    std::vector<std::shared_ptr<const std::vector<std::uint8_t>>> files;
    // The backend's handle, 0 until loaded (FontBackend::Load; Fonts::Load
    // does it for the backend in use).
    std::uint64_t handle = 0;
    // The backend the handle belongs to (a handle from a replaced backend
    // is stale and the font is loaded again).
    std::uint64_t backendId = 0;

    static FontPtr Create(std::string name, std::vector<std::vector<std::uint8_t>> files = {});
};

}  // namespace eng
