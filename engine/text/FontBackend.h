#pragma once
// The font backend: what knows glyph sizes. Text layout in the engine
// (wrapping, alignment, a scroll view's content height) measures through it,
// so the picture a drawing backend shows and the layout the game sees agree.
//
// Units: every measure is in the units of the size it is given (the engine
// asks in canvas units: a Text's fontSize). A real backend measures at the
// pixel size and scales; it may round. Text is UTF-8.
//
// The default backend is FixedFontBackend, with fixed advances, so tests
// are deterministic. The desktop player installs a real one
// (Fonts::SetBackend).
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Font;

// One laid-out line: bytes [begin, end) of the text, and its width.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float width = 0.0f;
};

class FontBackend {
public:
    virtual ~FontBackend() = default;

    // Loads a font's files; a handle other than 0, or 0 when none of the
    // files can be read (the font then measures as the default font).
    virtual std::uint64_t Load(const Font& font) = 0;
    // The font is no longer used.
    virtual void Unload(std::uint64_t handle) { (void)handle; }

    // Width of a run of text on one line (no line breaks inside), at `size`;
    // handle 0 is the default font; style as FontStyle (0 normal, 1 bold,
    // 2 italic, 3 bold and italic).
    virtual float Measure(std::uint64_t handle, std::string_view text, float size, int style) = 0;
    // Distance from one line's top to the next at `size` (before a Text's
    // lineSpacing).
    virtual float LineHeight(std::uint64_t handle, float size, int style) = 0;

    // Breaks text into lines no wider than `width` (width <= 0: no limit),
    // appended to `out` (not cleared). "\n" always breaks (a "\r" before it
    // is dropped). Lines break after spaces; a word wider than the width
    // breaks between characters; CJK characters may break anywhere (not
    // before closing punctuation such as "，。！？、）」"). Spaces at the
    // break are not part of either line. The empty text has no line; a
    // trailing "\n" ends the last line (no empty line after it).
    // The default does this with Measure; a backend may do better.
    virtual void Wrap(std::uint64_t handle, std::string_view text, float size, int style, float width,
                      std::vector<TextLine>& out);
};

// Fixed advances: a character of the East Asian wide ranges (CJK, kana,
// hangul, full-width forms) is `wideAdvance` × size wide, any other
// `advance` × size; a line is `lineHeight` × size high. Loads any font
// (handles count up) and measures them all alike.
class FixedFontBackend : public FontBackend {
public:
    float advance = 0.5f;
    float wideAdvance = 1.0f;
    float lineHeight = 1.0f;

    std::uint64_t Load(const Font& font) override;
    float Measure(std::uint64_t handle, std::string_view text, float size, int style) override;
    float LineHeight(std::uint64_t handle, float size, int style) override;

private:
    std::uint64_t next_ = 0;
};

// Whether a code point is East Asian wide (CJK ideographs, kana, hangul,
// full-width forms and CJK punctuation): it may break anywhere.
bool IsWideCodePoint(char32_t c);
// Decodes the UTF-8 character at text[*pos], moving *pos past it; a broken
// byte reads as U+FFFD and moves one byte.
char32_t DecodeUtf8(std::string_view text, std::size_t* pos);

}  // namespace eng
