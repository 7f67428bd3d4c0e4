/*
 * Splits UTF-8 text into lines that fit a width and supplies a font backend with fixed advances.
 * Wrap walks the text through DecodeUtf8, picks break points by character class and asks the
 * virtual Measure for widths, so a derived backend changes the layout by overriding Measure alone.
 * IsWideCodePoint serves both sides: it allows breaks in Wrap and selects the advance in
 * FixedFontBackend.
 */
#include "engine/text/FontBackend.h"

#include <cmath>

namespace eng {

// Needs *pos < s.size(), since the lead byte is read unchecked. Each path moves *pos forward, so
// loops over the text end.
char32_t DecodeUtf8(std::string_view s, std::size_t* pos) {
    const std::size_t i = *pos;
    const auto b0 = static_cast<unsigned char>(s[i]);
    int len = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        *pos = i + 1;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        len = 2, c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, c = b0 & 0x07;
    } else {
        *pos = i + 1;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes just its lead byte.
    if (i + std::size_t(len) > s.size()) {
        *pos = i + 1;
        return 0xFFFD;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + std::size_t(k)]);
        if ((b & 0xC0) != 0x80) {
            *pos = i + 1;
            return 0xFFFD;
        }
        // Each continuation byte adds six bits: E4 B8 AD gives 0x4, 0x138, then 0x4E2D.
        c = (c << 6) | (b & 0x3F);
    }
    *pos = i + std::size_t(len);
    return c;
}

bool IsWideCodePoint(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||   // hangul jamo
           (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||   // kana, CJK compatibility
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||   // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||   // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {

// Closing punctuation that never starts a line.
bool NoBreakBefore(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'！': case U'？': case U'、': case U'）': case U'」': case U'』':
        case U'】': case U'》': case U'：': case U'；': case U'…': case U',': case U'.': case U'!':
        case U'?': case U')': case U':': case U';':
            return true;
        default: return false;
    }
}

}  // namespace

void FontBackend::Wrap(std::uint64_t handle, std::string_view text, float size, int style, float width,
                       std::vector<TextLine>& out) {
    // An infinite or NaN width also means no limit.
    const bool limit = width > 0 && std::isfinite(width);
    std::size_t pos = 0;
    while (pos < text.size()) {
        // One paragraph: up to the next "\n".
        std::size_t end = text.find('\n', pos);
        const bool hard = end != std::string_view::npos;
        if (!hard) end = text.size();
        std::size_t paraEnd = end;
        if (paraEnd > pos && text[paraEnd - 1] == '\r') --paraEnd;
        std::size_t lineStart = pos;
        // An empty paragraph still yields a line of width 0, so "a\n\nb" gives three lines.
        if (!limit || paraEnd == pos) {
            out.push_back({std::uint32_t(pos), std::uint32_t(paraEnd),
                           Measure(handle, text.substr(pos, paraEnd - pos), size, style)});
        } else {
            while (lineStart < paraEnd) {
                // Grow the line character by character, remembering the last
                // place it may break.
                std::size_t i = lineStart, lastBreak = std::string_view::npos, lastBreakNext = 0;
                std::size_t fitEnd = lineStart;
                char32_t prev = 0;
                bool overflow = false;
                while (i < paraEnd) {
                    std::size_t next = i;
                    const char32_t c = DecodeUtf8(text, &next);
                    if (c == U' ') {
                        lastBreak = i;  // break at the space, dropped
                        std::size_t skip = next;
                        while (skip < paraEnd && text[skip] == ' ') ++skip;
                        lastBreakNext = skip;
                    } else if (i > lineStart && (IsWideCodePoint(c) || IsWideCodePoint(prev)) && !NoBreakBefore(c)) {
                        // Set before the width test, so the character that overflows can itself
                        // start the next line. No space is dropped here, hence both offsets are
                        // equal.
                        lastBreak = i;
                        lastBreakNext = i;
                    }
                    // Spaces are not tested, so trailing ones may run past the width. The first
                    // character is accepted even when too wide; without that, lineStart would
                    // never advance.
                    if (c != U' ' && Measure(handle, text.substr(lineStart, next - lineStart), size, style) > width &&
                        i > lineStart) {
                        overflow = true;
                        break;
                    }
                    fitEnd = next;
                    prev = c;
                    i = next;
                }
                std::size_t lineEnd = fitEnd, nextStart = fitEnd;
                // With advance 0.5, size 10 and width 20, "ab cd" reaches 25 at "d", so the line
                // is [0, 2) and the next starts at 3. A break at lineStart is refused because it
                // would leave an empty line.
                if (overflow && lastBreak != std::string_view::npos && lastBreak > lineStart) {
                    lineEnd = lastBreak;
                    nextStart = lastBreakNext;
                } else if (overflow) {
                    lineEnd = nextStart = i;  // a word wider than the line breaks here
                }
                std::size_t trimmed = lineEnd;
                while (trimmed > lineStart && text[trimmed - 1] == ' ') --trimmed;
                // Measured again because the trimmed run can be shorter than the one last tested.
                // Offsets count from the start of the whole text, not the paragraph.
                out.push_back({std::uint32_t(lineStart), std::uint32_t(trimmed),
                               Measure(handle, text.substr(lineStart, trimmed - lineStart), size, style)});
                while (nextStart < paraEnd && text[nextStart] == ' ') ++nextStart;
                lineStart = nextStart;
            }
        }
        // After a final "\n" pos equals text.size(), which ends the loop without another line.
        pos = hard ? end + 1 : end;
    }
}

// Increments first, so handles start at 1 and 0 stays the default font.
std::uint64_t FixedFontBackend::Load(const Font&) { return ++next_; }

float FixedFontBackend::Measure(std::uint64_t, std::string_view text, float size, int) {
    float w = 0.0f;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = DecodeUtf8(text, &pos);
        // Line break characters add no width.
        if (c == U'\n' || c == U'\r') continue;
        w += (IsWideCodePoint(c) ? wideAdvance : advance) * size;
    }
    return w;
}

float FixedFontBackend::LineHeight(std::uint64_t, float size, int) { return lineHeight * size; }

}  // namespace eng
