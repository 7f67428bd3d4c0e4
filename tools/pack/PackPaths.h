#pragma once
// Where the game looks for each packed file, relative to its streaming-assets
// folder. These mirror the game's loaders: a template asked for as
// "Sources/Prefab/GameElement/Map.prefab" is fetched from
// "sources/prefab/gameelement/map.bundle"; "Config\GameConfig" from
// "Config/GameConfig.aka".
#include <string>
#include <string_view>

namespace pack {

// ASCII lower case; other bytes (UTF-8 included) stay as they are.
std::string LowerAscii(std::string_view text);

// Every occurrence of `from` in `text` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// The archive path of a template's project path: a leading "Assets\StreamingAssets\",
// "Assets\", "Assets/StreamingAssets/" or "Assets/" dropped, lower-cased, every
// ".prefab" turned into ".bundle" and backslashes into "/".
std::string BundlePath(std::string_view projectPath);

// The archive path of a sprite atlas's project path ("Assets/Sources/UI/Common.spriteatlas"
// -> "sources/prefab/ui/commonatlas.bundle"): "Assets\Sources\" dropped,
// lower-cased, ".spriteatlas" turned into "atlas.bundle", below "sources/prefab".
std::string AtlasBundlePath(std::string_view projectPath);

// The packed paths of a configuration file, given its path below
// Sources/Config without the ".json" suffix ("Language/English/MessageConfig").
std::string ConfigAkaPath(std::string_view configName);
std::string ConfigJsonPath(std::string_view configName);

// A template's own name: the file name without its folder and extension.
std::string TemplateName(std::string_view fileName);

}  // namespace pack
