/*
 * Measures and draws text with SDL_ttf. Fonts are grouped into families of faces, with handle 0 as
 * the default family that stands in for unknown handles and lacking glyphs. Sized opens each face
 * at a pixel size and style on first use and caches it. Measure and LineHeight work at
 * kReferenceSize and scale the result, while RenderLine draws at the requested pixel size. With no
 * default font, measuring falls to fixed_ and RenderLine gives null, unless the handle names a
 * loaded family.
 */
#include "engine/platform/sdl/SdlFontBackend.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"

namespace eng::sdl {

namespace {

// Bit 1 is bold and bit 2 italic, so style 3 is both.
int TtfStyle(int style) {
    int s = TTF_STYLE_NORMAL;
    if (style & 1) s |= TTF_STYLE_BOLD;
    if (style & 2) s |= TTF_STYLE_ITALIC;
    return s;
}

// The result indexes a face's advance caches and fills the low two bits of the key in Sized, so it
// must stay within 0..3.
int ClampStyle(int style) {
    return style >= 0 && style <= 3 ? style : 0;
}

}  // namespace

std::vector<std::string> SdlFontBackend::DefaultFontFiles() {
    std::vector<std::string> files;
    // A file named by the environment variable is tried before the system fonts.
    if (const char* own = std::getenv("VANDREL_FONT"); own && *own) files.emplace_back(own);
    files.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    files.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return files;
}

std::unique_ptr<SdlFontBackend> SdlFontBackend::Create(const std::vector<std::string>& defaultFontFiles) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning(std::string("fonts: cannot start SDL2_ttf (") + TTF_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlFontBackend> backend(new SdlFontBackend);
    // The entry exists even when no file opens, which is why HasDefaultFont and FamilyOf also
    // check for faces.
    Family& family = backend->families_[0];
    for (const auto& path : defaultFontFiles) {
        auto face = std::make_unique<Face>();
        face->path = path;
        // Opening at the reference size tests the file and fills the cache that measuring uses.
        // The first file that passes is the only one kept.
        if (!Files::IsFile(path) || !backend->Sized(*face, kReferenceSize, 0)) continue;
        family.faces.push_back(std::move(face));
        break;
    }
    if (family.faces.empty())
        Log::Warning("fonts: no default font found; text is not drawn (set VANDREL_FONT)");
    return backend;
}

SdlFontBackend::~SdlFontBackend() {
    // Fonts must close before TTF_Quit, and before their faces go, since fonts opened from memory
    // read from the face's bytes.
    for (auto& [handle, family] : families_)
        for (auto& face : family.faces)
            for (auto& [key, font] : face->sized) TTF_CloseFont(font);
    families_.clear();
    TTF_Quit();
}

bool SdlFontBackend::HasDefaultFont() const {
    auto it = families_.find(0);
    return it != families_.end() && !it->second.faces.empty();
}

TTF_Font* SdlFontBackend::Sized(Face& face, int pixelSize, int style) {
    pixelSize = std::clamp(pixelSize, 1, 1024);
    style = ClampStyle(style);
    // Each size has four slots: size 24 with style 3 gives 99, size 25 with style 0 gives 100, so
    // keys don't collide.
    const int key = pixelSize * 4 + style;
    auto it = face.sized.find(key);
    if (it != face.sized.end()) return it->second;
    TTF_Font* font = nullptr;
    if (face.bytes) {
        // The memory isn't copied, so face.bytes must outlive the font. The 1 passed to
        // TTF_OpenFontRW makes it close rw.
        SDL_RWops* rw = SDL_RWFromConstMem(face.bytes->data(), int(face.bytes->size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    } else {
        font = TTF_OpenFont(face.path.c_str(), pixelSize);
    }
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
        TTF_SetFontStyle(font, TtfStyle(style));
        // Only successes are cached; a failed open is tried again on the next call.
        face.sized.emplace(key, font);
    }
    return font;
}

std::uint64_t SdlFontBackend::Load(const Font& font) {
    Family family;
    for (const auto& file : font.files) {
        if (file.empty()) continue;
        auto face = std::make_unique<Face>();
        face->bytes = std::make_shared<const std::vector<std::uint8_t>>(file);
        // A file that can't be opened is dropped and the rest still form the family, in their
        // given order.
        if (!Sized(*face, kReferenceSize, 0)) continue;
        family.faces.push_back(std::move(face));
    }
    if (family.faces.empty()) {
        if (!font.files.empty())
            Log::Warning("fonts: cannot read the font " + font.name + "; the default font stands in");
        // 0 is the default family's handle, so text using this font is still drawn if a default
        // exists.
        return 0;
    }
    std::uint64_t handle = next_++;
    families_.emplace(handle, std::move(family));
    return handle;
}

void SdlFontBackend::Unload(std::uint64_t handle) {
    // The default family can't be unloaded; it stays until the destructor.
    if (handle == 0) return;
    auto it = families_.find(handle);
    if (it == families_.end()) return;
    for (auto& face : it->second.faces)
        for (auto& [key, f] : face->sized) TTF_CloseFont(f);
    families_.erase(it);
}

// Null only when neither the handle's family nor the default has a face. A non-null result has at
// least one, which FaceFor and LineHeight rely on.
SdlFontBackend::Family* SdlFontBackend::FamilyOf(std::uint64_t handle) {
    auto it = families_.find(handle);
    if (it == families_.end() || it->second.faces.empty()) it = families_.find(0);
    return it == families_.end() || it->second.faces.empty() ? nullptr : &it->second;
}

// Tries the family's faces in order, then the default family's, so one line can mix faces.
SdlFontBackend::Face* SdlFontBackend::FaceFor(Family* family, char32_t c) {
    for (auto& face : family->faces)
        if (TTF_Font* f = Sized(*face, kReferenceSize, 0); f && TTF_GlyphIsProvided32(f, Uint32(c)))
            return face.get();
    if (Family* fallback = FamilyOf(0); fallback && fallback != family)
        for (auto& face : fallback->faces)
            if (TTF_Font* f = Sized(*face, kReferenceSize, 0); f && TTF_GlyphIsProvided32(f, Uint32(c)))
                return face.get();
    return family->faces.front().get();  // its "missing glyph" box
}

// Width of one glyph at kReferenceSize, not scaled. A failed lookup is cached as 0.
int SdlFontBackend::Advance(Face& face, char32_t c, int style) {
    auto& cache = face.advance[ClampStyle(style)];
    auto it = cache.find(c);
    if (it != cache.end()) return it->second;
    int advance = 0;
    if (TTF_Font* f = Sized(face, kReferenceSize, style)) {
        int minx, maxx, miny, maxy;
        if (TTF_GlyphMetrics32(f, Uint32(c), &minx, &maxx, &miny, &maxy, &advance) != 0) advance = 0;
    }
    cache.emplace(c, advance);
    return advance;
}

float SdlFontBackend::Measure(std::uint64_t handle, std::string_view text, float size, int style) {
    Family* family = FamilyOf(handle);
    if (!family) return fixed_.Measure(0, text, size, style);
    // Written as a negated comparison so that NaN is caught as well as zero and negative sizes.
    if (!(size > 0.0f) || !std::isfinite(size)) return 0.0f;
    long total = 0;
    Face* prevFace = nullptr;
    char32_t prev = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = DecodeUtf8(text, &pos);
        if (c == U'\n' || c == U'\r') continue;
        Face* face = FaceFor(family, c);
        total += Advance(*face, c, style);
        // Kerning pairs are defined within one font, so it is added only when both characters come
        // from the same face.
        if (face == prevFace && prev != 0)
            if (TTF_Font* f = Sized(*face, kReferenceSize, style))
                total += TTF_GetFontKerningSizeGlyphs32(f, Uint32(prev), Uint32(c));
        prevFace = face;
        prev = c;
    }
    // The sum is in reference pixels: a total of three times kReferenceSize at size 20 gives 60.
    return float(total) * size / float(kReferenceSize);
}

float SdlFontBackend::LineHeight(std::uint64_t handle, float size, int style) {
    Family* family = FamilyOf(handle);
    if (!family) return fixed_.LineHeight(0, size, style);
    if (!(size > 0.0f) || !std::isfinite(size)) return 0.0f;
    // The first face alone sets the line height, even where a fallback face supplies glyphs.
    TTF_Font* f = Sized(*family->faces.front(), kReferenceSize, style);
    return f ? float(TTF_FontLineSkip(f)) * size / float(kReferenceSize) : 0.0f;
}

SDL_Surface* SdlFontBackend::RenderLine(std::uint64_t handle, std::string_view text, int pixelSize, int style,
                                        int* advance) {
    // Zeroed first, so the early returns leave the caller a width of 0.
    if (advance) *advance = 0;
    Family* family = FamilyOf(handle);
    if (!family || text.empty() || pixelSize < 1) return nullptr;
    // Runs of characters from one face each.
    struct Run {
        Face* face;
        std::size_t begin, end;
    };
    std::vector<Run> runs;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t at = pos;
        const char32_t c = DecodeUtf8(text, &pos);
        if (c == U'\n' || c == U'\r') continue;
        Face* face = FaceFor(family, c);
        // A run grows only if it also touches this character. In "ab\ncd" with one face, the
        // skipped newline leaves runs 0..2 and 3..5, so it is never sent to the renderer.
        if (!runs.empty() && runs.back().face == face && runs.back().end == at)
            runs.back().end = pos;
        else
            runs.push_back({face, at, pos});
    }
    if (runs.empty()) return nullptr;
    std::vector<SDL_Surface*> parts;
    int width = 0;
    int ascent = 0;
    int height = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const Run& r : runs) {
        TTF_Font* f = Sized(*r.face, pixelSize, style);
        // TTF_RenderUTF8_Blended needs a terminated string, which a slice of a string_view isn't.
        scratch_.assign(text.substr(r.begin, r.end - r.begin));
        SDL_Surface* s = f ? TTF_RenderUTF8_Blended(f, scratch_.c_str(), white) : nullptr;
        // A null is stored too, so that parts[i] still belongs to runs[i] in the loop below.
        parts.push_back(s);
        if (!s) continue;
        width += s->w;
        ascent = std::max(ascent, TTF_FontAscent(f));
        height = std::max(height, s->h);
    }
    SDL_Surface* line = width > 0 && height > 0
                            ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)
                            : nullptr;
    int x = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* s = parts[i];
        if (!s) continue;
        if (line) {
            TTF_Font* f = Sized(*runs[i].face, pixelSize, style);
            // Lines up the baselines: with a largest ascent of 20, a part whose ascent is 15 is
            // placed 5 pixels down.
            SDL_Rect at{x, ascent - TTF_FontAscent(f), s->w, s->h};
            // Copies colour and alpha as they are; blending onto the transparent line would alter
            // them.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_BlitSurface(s, nullptr, line, &at);
        }
        x += s->w;
        // Parts are freed even when the line surface couldn't be made. The line itself passes to
        // the caller, as no pointer to it is kept here.
        SDL_FreeSurface(s);
    }
    if (advance) *advance = width;
    return line;
}

}  // namespace eng::sdl
