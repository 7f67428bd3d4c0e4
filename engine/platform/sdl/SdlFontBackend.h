#pragma once
// The font backend of the desktop player: TrueType/OpenType fonts through
// SDL2_ttf, Latin and CJK alike.
//
// A font is a family of files; each character is taken from the first
// file that has a glyph for it, then from the default font's files. The
// default font (handle 0) is the first of DefaultFontFiles() that opens:
// VANDREL_FONT when set, else WenQuanYi Micro Hei (Debian's
// fonts-wqy-microhei, Latin and Chinese in one file), else DejaVu Sans.
//
// Measuring adds up glyph advances and kerning taken at a large reference
// size and scales them, so a width is linear in the size and costs no
// allocation once a character has been seen. Drawing renders a line at its
// pixel size with light subpixel hinting, whose width agrees with the
// measure to a fraction of a pixel; the drawing backend stretches the line
// to the measured width, so wrapping, alignment and the picture agree.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontBackend.h"

typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

class SdlFontBackend : public FontBackend {
public:
    static constexpr int kReferenceSize = 256;

    // Starts SDL2_ttf and opens the default font from the first of the
    // files that opens. Without any, logs once; text is then measured with
    // fixed advances and drawn as nothing. None when SDL2_ttf cannot start.
    static std::unique_ptr<SdlFontBackend> Create(const std::vector<std::string>& defaultFontFiles);
    static std::vector<std::string> DefaultFontFiles();
    ~SdlFontBackend() override;
    SdlFontBackend(const SdlFontBackend&) = delete;
    SdlFontBackend& operator=(const SdlFontBackend&) = delete;

    bool HasDefaultFont() const;

    std::uint64_t Load(const Font& font) override;
    void Unload(std::uint64_t handle) override;
    float Measure(std::uint64_t handle, std::string_view text, float size, int style) override;
    float LineHeight(std::uint64_t handle, float size, int style) override;

    // One line drawn white on transparent at a pixel size: a new surface
    // (the caller frees it), none for empty text or no font. *advance gets
    // the line's width as drawn.
    SDL_Surface* RenderLine(std::uint64_t handle, std::string_view text, int pixelSize, int style,
                            int* advance);

private:
    SdlFontBackend() = default;
    struct Face {
        std::shared_ptr<const std::vector<std::uint8_t>> bytes;  // or a file path
        std::string path;
        std::map<int, TTF_Font*> sized;                // key: pixel size * 4 + style
        std::unordered_map<char32_t, int> advance[4];  // at the reference size, per style
    };
    struct Family {
        std::vector<std::unique_ptr<Face>> faces;
    };
    TTF_Font* Sized(Face& face, int pixelSize, int style);
    Face* FaceFor(Family* family, char32_t c);
    Family* FamilyOf(std::uint64_t handle);
    int Advance(Face& face, char32_t c, int style);

    std::map<std::uint64_t, Family> families_;  // 0: the default font
    std::uint64_t next_ = 1;
    std::string scratch_;
    FixedFontBackend fixed_;  // measures when there is no font at all
};

}  // namespace eng::sdl
