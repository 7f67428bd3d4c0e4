#pragma once
// A font described for a browser instead of shipped as font files: the
// text "css:WEIGHT FAMILIES", e.g.
//   css:700 "DejaVu Sans", "WenQuanYi Micro Hei", sans-serif
// The browser build's packed data holds one such file in a font's folder
// (Font/<name>/0.css) and draws with the browser's own fonts.
#include <string>
#include <string_view>

namespace eng {

// The weight (100..900) and the CSS family list of a descriptor; false for
// anything else, also for a family list that could end a CSS value early
// (";", braces, line breaks).
bool ParseFontDescriptor(std::string_view text, int* weight, std::string* families);

}  // namespace eng
