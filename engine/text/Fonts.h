#pragma once
// The font service: one font backend for the whole program (a fixed-advance
// FixedFontBackend unless another is installed), and measuring through it.
//
// A font given as null is the backend's default font. Fonts are loaded into
// the backend on first use (and again after the backend is replaced).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/text/Font.h"
#include "engine/text/FontBackend.h"

namespace eng {

class Fonts {
public:
    static FontBackend& Backend();
    // Replaces the backend (none restores a fresh FixedFontBackend). Fonts
    // load again into the new one when next used.
    static void SetBackend(std::unique_ptr<FontBackend> backend);
    // The fixed backend in use, or none when another backend is installed.
    static FixedFontBackend* Fixed();

    // The font's handle in the current backend, loading it when needed (0
    // for null or a font that cannot load).
    static std::uint64_t Handle(const Font* font);
    static float Measure(const Font* font, std::string_view text, float size, int style = 0);
    static float LineHeight(const Font* font, float size, int style = 0);
    static void Wrap(const Font* font, std::string_view text, float size, int style, float width,
                     std::vector<TextLine>& out);
};

}  // namespace eng
