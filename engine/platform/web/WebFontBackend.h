#pragma once
// The font backend of the browser build: the browser's own fonts through a
// Canvas 2D context (WebPlatform.lib.js), Latin and Chinese alike, with no
// font file downloaded.
//
// A font is a CSS font description. The site's packed data holds, in place
// of a font's files, one descriptor file whose text is "css:WEIGHT FAMILIES"
// ("css:700 \"DejaVu Sans\", \"WenQuanYi Micro Hei\", sans-serif"); a font
// given as real font files is handed to the browser as a FontFace. The
// default font (handle 0) is kDefaultCss.
//
// Measuring asks the canvas for a run's width at kReferenceSize and scales
// it (a width is linear in the size; runs measured once are kept, so a
// steady frame asks nothing). Drawing rasterises a line at its pixel size
// into a WebGL texture; the drawing backend stretches it to the measured
// width, so wrapping, alignment and the picture agree.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/FontBackend.h"

namespace eng::web {

class WebFontBackend : public FontBackend {
public:
    static constexpr int kReferenceSize = 256;
    static constexpr std::size_t kMostWidths = 8192;  // runs' widths kept
    static constexpr const char* kDefaultCss =
        "400 \"WenQuanYi Micro Hei\", \"Noto Sans CJK SC\", \"Noto Sans SC\", \"PingFang SC\", "
        "\"Hiragino Sans GB\", \"Microsoft YaHei\", \"Source Han Sans SC\", sans-serif";

    WebFontBackend();

    std::uint64_t Load(const Font& font) override;
    void Unload(std::uint64_t handle) override;
    float Measure(std::uint64_t handle, std::string_view text, float size, int style) override;
    float LineHeight(std::uint64_t handle, float size, int style) override;

    // Rasterises one line white on transparent at a pixel size into the
    // bound-or-not WebGL texture `texture`; false for empty text. *width,
    // *height: the picture; *advance: the line's width as drawn.
    bool RenderLine(std::uint64_t handle, std::string_view text, int pixelSize, int style, unsigned texture,
                    int* width, int* height, int* advance);

    // The CSS font shorthand of a font at a pixel size ("italic 700 24px ...").
    std::string CssFont(std::uint64_t handle, int pixelSize, int style) const;

private:
    struct Family {
        int weight = 400;
        std::string families;
        float lineHeight = 0.0f;  // at the reference size, per style 0
    };
    const Family& FamilyOf(std::uint64_t handle) const;

    std::map<std::uint64_t, Family> families_;  // 0: the default font
    std::uint64_t next_ = 1;
    std::unordered_map<std::string, float> widths_;  // key: handle/style/text, at the reference size
    std::string key_;
    std::string css_;
};

}  // namespace eng::web
