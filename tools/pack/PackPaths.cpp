#include "tools/pack/PackPaths.h"

namespace pack {

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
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
    if (dot != std::string_view::npos && dot > 0) fileName = fileName.substr(0, dot);
    return std::string(fileName);
}

}  // namespace pack
