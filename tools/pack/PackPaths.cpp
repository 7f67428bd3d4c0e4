/*
 * Pure string functions that map project paths to packed paths; none touches the disk or keeps
 * state. The bundle functions lower-case a path before swapping its extension, so ".PREFAB" is
 * matched too. Prefixes are compared before that step and are therefore case-sensitive.
 */
#include "tools/pack/PackPaths.h"

namespace pack {

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern matches at every position, so start would never move and the loop would not
    // end.
    if (from.empty()) return text;
    // Built anew rather than replaced in place, which GCC 12 warns of at -O2
    // (-Wrestrict, a false alarm for a one-character replacement).
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        // Resuming behind the match keeps matches from overlapping: "aaa" with "aa" to "b" gives
        // "ba".
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

std::string BundlePath(std::string_view projectPath) {
    // The first matching prefix wins, longest forms first.
    static constexpr std::string_view kPrefixes[] = {"Assets\\StreamingAssets\\", "Assets\\",
                                                     "Assets/StreamingAssets/", "Assets/"};
    for (std::string_view prefix : kPrefixes) {
        if (projectPath.substr(0, prefix.size()) == prefix) {
            projectPath.remove_prefix(prefix.size());
            break;
        }
    }
    std::string path = ReplaceAll(LowerAscii(projectPath), ".prefab", ".bundle");
    return ReplaceAll(path, "\\", "/");
}

std::string AtlasBundlePath(std::string_view projectPath) {
    // Slashes become backslashes first so that one pattern finds the folder in both spellings; the
    // last step turns them back.
    std::string path = ReplaceAll(ReplaceAll(std::string(projectPath), "/", "\\"), "Assets\\Sources\\", "");
    path = ReplaceAll(LowerAscii(path), ".spriteatlas", "atlas.bundle");
    return std::string("sources/prefab/").append(ReplaceAll(path, "\\", "/"));
}

std::string ConfigAkaPath(std::string_view configName) {
    return std::string("Config/").append(ReplaceAll(std::string(configName), "\\", "/")).append(".aka");
}

std::string ConfigJsonPath(std::string_view configName) {
    return std::string("Config/").append(ReplaceAll(std::string(configName), "\\", "/")).append(".json");
}

std::string TemplateName(std::string_view fileName) {
    auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
    auto dot = fileName.rfind('.');
    // Only the last extension goes: "a.b.prefab" gives "a.b". A name whose only dot comes first,
    // such as ".prefab", stays whole.
    if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
    return std::string(fileName);
}

}  // namespace pack
