/*
 * Measures and draws text with the browser's own fonts, each described by a weight and a CSS
 * family list. Load turns a Font into a handle, CssFont turns handle, size and style into a CSS
 * font string, and the page does the measuring and drawing with that. Handle 0 is the default
 * font, set up in the constructor and never unloaded; unknown handles fall back to it. Widths and
 * line heights are measured once at kReferenceSize and scaled, while RenderLine draws at the real
 * pixel size.
 */
#include "engine/platform/web/WebFontBackend.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/text/FontDescriptor.h"
#include "engine/text/Font.h"

extern "C" {
// WebPlatform.lib.js
double vandrel_font_measure(const char* css, const char* text, int length);
double vandrel_font_line_height(const char* css);
int vandrel_font_face(const std::uint8_t* bytes, int length);
int vandrel_font_line(const char* css, const char* text, int length, unsigned texture, int* out);
}

namespace eng::web {

WebFontBackend::WebFontBackend() {
    Family& f = families_[0];
    ParseFontDescriptor(std::string("css:") + kDefaultCss, &f.weight, &f.families);
}

const WebFontBackend::Family& WebFontBackend::FamilyOf(std::uint64_t handle) const {
    auto it = families_.find(handle);
    if (it == families_.end()) it = families_.find(0);
    return it->second;
}

// The first usable file wins, be it a descriptor or a real font. The result 0 is itself a valid
// handle, the default font's.
std::uint64_t WebFontBackend::Load(const Font& font) {
    Family family;
    bool found = false;
    for (const auto& shared : font.files) {
        if (!shared) continue;
        const std::vector<std::uint8_t>& file = *shared;
        std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
        if (ParseFontDescriptor(text, &family.weight, &family.families)) {
            found = true;
            break;
        }
        // A real font file: the browser's FontFace, the default font after it.
        int face = file.empty() ? -1 : vandrel_font_face(file.data(), int(file.size()));
        if (face >= 0) {
            family.weight = 400;
            // CSS tries families in order, so characters the loaded face lacks are taken from the
            // default fonts.
            family.families = "vandrel-face-" + std::to_string(face) + ", " + FamilyOf(0).families;
            found = true;
            break;
        }
    }
    if (!found) {
        // A font with no files at all gets the default without a warning.
        if (!font.files.empty())
            Log::Warning("fonts: cannot read the font " + font.name + "; the default font stands in");
        return 0;
    }
    std::uint64_t handle = next_++;
    families_.emplace(handle, std::move(family));
    return handle;
}

void WebFontBackend::Unload(std::uint64_t handle) {
    // Widths cached for the handle may stay: Load counts handles upwards, and Measure treats an
    // unloaded handle as 0.
    if (handle != 0) families_.erase(handle);
}

std::string WebFontBackend::CssFont(std::uint64_t handle, int pixelSize, int style) const {
    const Family& f = FamilyOf(handle);
    // Bit 1 of style is bold and bit 2 italic. Bold raises a weight of 400 to 700 but leaves 900
    // as it is.
    int weight = (style & 1) ? std::max(f.weight, 700) : f.weight;
    std::string css;
    if (style & 2) css = "italic ";
    css += std::to_string(weight) + " " + std::to_string(pixelSize) + "px " + f.families;
    return css;
}

float WebFontBackend::Measure(std::uint64_t handle, std::string_view text, float size, int style) {
    // Written as a negated comparison so that NaN is turned away too.
    if (!(size > 0.0f) || !std::isfinite(size) || text.empty()) return 0.0f;
    if (!families_.count(handle)) handle = 0;
    key_.clear();
    // The size is left out of the key, since one width serves all sizes. Handle and style are
    // plain digits, so a slash in the text cannot confuse two keys.
    key_.append(std::to_string(handle)).append("/").append(std::to_string(style & 3)).append("/").append(text);
    auto it = widths_.find(key_);
    if (it == widths_.end()) {
        // Texts that keep changing (a counter) must not grow the table for ever.
        if (widths_.size() >= kMostWidths) widths_.clear();
        // Line breaks are no part of a run's width.
        std::string run;
        for (char c : text)
            if (c != '\n' && c != '\r') run.push_back(c);
        css_ = CssFont(handle, kReferenceSize, style);
        float w = float(vandrel_font_measure(css_.c_str(), run.data(), int(run.size())));
        it = widths_.emplace(key_, std::isfinite(w) && w > 0 ? w : 0.0f).first;
    }
    // Width is taken to grow in proportion to size: at half of kReferenceSize the result is half
    // the stored width.
    return it->second * size / float(kReferenceSize);
}

float WebFontBackend::LineHeight(std::uint64_t handle, float size, int style) {
    if (!(size > 0.0f) || !std::isfinite(size)) return 0.0f;
    if (!families_.count(handle)) handle = 0;
    Family& f = families_[handle];
    // Zero or less means not measured yet. There is one height per family, taken in the plain
    // style; if the page gives no usable value, 1.2 times the size stands in, so 24 for size 20.
    if (f.lineHeight <= 0.0f) {
        css_ = CssFont(handle, kReferenceSize, 0);
        float h = float(vandrel_font_line_height(css_.c_str()));
        f.lineHeight = std::isfinite(h) && h > 0 ? h : 1.2f * kReferenceSize;
    }
    (void)style;
    return f.lineHeight * size / float(kReferenceSize);
}

bool WebFontBackend::RenderLine(std::uint64_t handle, std::string_view text, int pixelSize, int style,
                                unsigned texture, int* width, int* height, int* advance) {
    if (text.empty() || pixelSize < 1) return false;
    std::string run;
    for (char c : text)
        if (c != '\n' && c != '\r') run.push_back(c);
    // A text of nothing but line breaks leaves nothing to draw.
    if (run.empty()) return false;
    css_ = CssFont(handle, pixelSize, style);
    int out[3] = {0, 0, 0};
    if (!vandrel_font_line(css_.c_str(), run.data(), int(run.size()), texture, out)) return false;
    *width = out[0];
    *height = out[1];
    *advance = out[2];
    // The outputs are already written here, so a false result can come with sizes of zero; the
    // earlier returns leave them untouched.
    return *width > 0 && *height > 0;
}

}  // namespace eng::web
