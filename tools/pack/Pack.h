#pragma once
// vandrel-pack: turns the project's source data folder into the packed folder
// the game reads as its streaming assets.
//
//   Sources/Config/**.json   -> Config/**.aka (encoded), and Config/**.json
//                               beside it when GameConfig's "IsAKA" is off
//   Sources/Prefab/**.prefab -> the lower-cased path with ".bundle": one node
//                               template whose root "name" is the file's name
//   Sources/Sound/**         -> Sources/Sound/** (copied)
//   Sources/Scene/**         -> Sources/Scene/** (copied)
//   *.png, *.jpg, *.jpeg     -> Image/<path below the source folder> (copied)
//   *.svg                    -> Image/<path>.png, drawn at 2x by rsvg-convert;
//                               Sources/Art/** also -> the atlas
//                               "Assets/Sources/Art.spriteatlas"
//   Sources/Font/Name.font   -> Font/Name/0.ttf, ... (the files it lists)
//   Resources/**             -> Resources/** (copied)
//
// Every file written is listed in Out/.pack-manifest; files a previous run
// wrote that are no longer produced are removed, nothing else is touched.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace pack {

struct PackOptions {
    std::filesystem::path source;  // the project's data/ folder
    std::filesystem::path out;     // the packed folder to (re)write
    std::string keyText;           // cipher key text of the ".aka" files
    std::string svgConverter = "rsvg-convert";  // turns SVG art into PNG
    std::string fontSubsetter = "pyftsubset";   // cuts fonts down to the characters shown
};

struct PackResult {
    bool ok = false;
    std::string error;                 // why packing stopped, when !ok
    std::vector<std::string> written;  // paths relative to out, in write order
};

// Packs `source` into `out`. Writes one line per file to `report` when given.
// Stops at the first file it cannot read, parse or write.
PackResult PackData(const PackOptions& options, std::ostream* report = nullptr);

// The command line: vandrel-pack SOURCE_DIR OUT_DIR. Returns the exit status.
int RunPackTool(const std::vector<std::string>& args, const std::string& keyText, std::ostream& out,
                std::ostream& err);

// The name of the manifest file inside the packed folder.
inline constexpr const char* kManifestName = ".pack-manifest";

}  // namespace pack
