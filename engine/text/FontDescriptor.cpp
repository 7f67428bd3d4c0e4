/*
 * Splits a text such as "css:700 serif" into the weight 700 and the families "serif", writing both
 * outputs only after every check has passed, so they stay untouched on false.
 */
#include "engine/text/FontDescriptor.h"

namespace eng {

bool ParseFontDescriptor(std::string_view text, int* weight, std::string* families) {
    constexpr std::string_view kMark = "css:";
    if (text.substr(0, kMark.size()) != kMark) return false;
    text.remove_prefix(kMark.size());
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
    std::size_t space = text.find(' ');
    // At most three characters may stand before the space, so w cannot exceed 999.
    if (space == 0 || space == std::string_view::npos || space > 3) return false;
    int w = 0;
    for (char c : text.substr(0, space)) {
        if (c < '0' || c > '9') return false;
        w = w * 10 + (c - '0');
    }
    std::string_view rest = text.substr(space + 1);
    if (w < 100 || w > 900 || rest.empty()) return false;
    for (char c : rest)
        if (c == ';' || c == '{' || c == '}' || c == '\n' || c == '\r' || c == '<') return false;
    *weight = w;
    families->assign(rest);
    return true;
}

}  // namespace eng
