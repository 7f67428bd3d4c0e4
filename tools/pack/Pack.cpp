/*
 * Turns a project's source folder into the output folder a game loads from: configs are encoded,
 * prefabs and sprite atlases wrapped as archives, SVGs converted, and sounds, images, scenes,
 * fonts and resources copied. The packing steps send their results through one write method, which
 * refuses two sources for one target and remembers each path. Those remembered paths then decide
 * which leftovers of an earlier run are deleted, and they become the new manifest. The first bad
 * file throws, which ends the run, and the outer function turns that into an error text.
 */
#include "tools/pack/Pack.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Json.h"
#include "framework/CHelper.h"
#include "framework/ConfigManager.h"
#include "tools/pack/PackPaths.h"
#include "tools/pack/SvgConvert.h"
#include "engine/ui/Texture.h"

namespace fs = std::filesystem;

namespace pack {
namespace {

// Thrown inside the packer to stop at the first bad file.
struct PackError {
    // Shown to the user as it stands, so each throw site puts the path at fault first.
    std::string message;
};

std::string Generic(const fs::path& p) { return p.generic_string(); }

// Reads in binary, so bytes arrive unchanged. An empty file counts as read and gives an empty
// text, because only the input stream's state is checked. On failure `text` is left as it was.
bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    text = buffer.str();
    return true;
}

// Drops a leading UTF-8 byte order mark, so that neither the JSON parser nor a packed config gets
// it. A text shorter than three bytes simply compares unequal and comes back whole.
std::string WithoutBom(std::string text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Only the file's own extension is lowered, so the list must be given in lower case with its dot:
// "A.PNG" matches ".png", but nothing would match ".PNG".
bool HasExtension(const fs::path& p, std::initializer_list<const char*> extensions) {
    std::string ext = LowerAscii(p.extension().string());
    return std::any_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; });
}

// Regular files below dir, sorted, hidden files (".gitkeep") left out.
std::vector<fs::path> FilesBelow(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list instead of an error, so a project may leave out any of
    // the folders the steps look for.
    if (!fs::is_directory(dir, ec)) return files;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename().string().rfind('.', 0) == 0) {
            // Skipping the entry alone would still let the iterator descend into a hidden folder
            // and list what lies in it.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(ec)) files.push_back(p);
    }
    // An error also ends the loop, and the list is then incomplete; going on with it would drop
    // files silently.
    if (ec) throw PackError{Generic(dir) + ": cannot list folder: " + ec.message()};
    // Directory order is unspecified. Sorting keeps the manifest, the atlas's sprite order and the
    // choice of the first bad file the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

// True when the GameConfig key reads as true the way the game's own lookup
// reads it (JSON true or 1; missing or anything else is false).
bool ConfigFlag(const eng::Json& config, const char* key) {
    eng::Json value = eng::JsonGet(config, key);
    return !eng::IsMissing(value) && ConfigManager::BoolOfJson(value->Dump());
}

// Holds the state of one run. The options are kept by reference, so they must outlive the packer;
// `report` may be null, which silences the progress lines.
class Packer {
public:
    Packer(const PackOptions& options, std::ostream* report) : o_(options), report_(report) {}

    // The order matters at both ends. The folder check comes first because it creates the output
    // folder, the old manifest is read before the new one replaces it, and stale files are removed
    // only once all targets are known.
    std::vector<std::string> Run() {
        CheckFolders();
        std::vector<std::string> previous = ReadManifest();
        PackConfigs();
        PackTemplates();
        PackAtlases();
        CopyTree(o_.source / "Sources" / "Sound", "Sources/Sound");
        CopyTree(o_.source / "Sources" / "Scene", "Sources/Scene");
        CopyImages();
        PackArt();
        PackFonts();
        CopyTree(o_.source / "Resources", "Resources");
        RemoveStale(previous);
        WriteManifest();
        return written_;
    }

private:
    void CheckFolders() {
        std::error_code ec;
        if (!fs::is_directory(o_.source, ec))
            throw PackError{Generic(o_.source) + ": source folder does not exist"};
        // The output folder may not exist yet, which weakly_canonical accepts; it also resolves
        // links and "..", so two spellings of one place compare equal.
        fs::path source = fs::weakly_canonical(o_.source, ec);
        fs::path out = fs::weakly_canonical(o_.out, ec);
        // Packing into the source folder would pack its own output next time.
        auto [s, o] = std::mismatch(source.begin(), source.end(), out.begin(), out.end());
        // Paths are compared part by part. With source /a/data, the output /a/data/out uses up all
        // parts of the source and is refused, as is /a/data itself, while /a/database differs at
        // its second name and passes.
        if (s == source.end())
            throw PackError{Generic(o_.out) + ": output folder must not lie inside the source folder"};
        fs::create_directories(o_.out, ec);
        if (ec) throw PackError{Generic(o_.out) + ": cannot create folder: " + ec.message()};
    }

    std::string Read(const fs::path& path) {
        std::string text;
        if (!ReadFile(path, text)) throw PackError{Generic(path) + ": cannot read file"};
        return text;
    }

    eng::Json ParseJson(const fs::path& path, const std::string& text) {
        std::string error;
        eng::Json json = eng::JsonValue::Parse(text, &error);
        if (!json) throw PackError{Generic(path) + ": invalid JSON: " + (error.empty() ? "parse error" : error)};
        return json;
    }

    // `rel` is the path below the output folder, and `from` serves only to name the source in an
    // error.
    void Write(const std::string& rel, const std::string& bytes, const fs::path& from) {
        // Checked before anything is written, so a clash cannot overwrite the first file. For
        // example, ui/a.png and ui/a.svg both pack to Image/ui/a.png: the PNG is copied first, and
        // the SVG then stops the run.
        if (!targets_.insert(rel).second)
            throw PackError{Generic(from) + ": packs to " + rel + ", which another file already packs to"};
        fs::path target = o_.out / rel;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        std::ofstream outFile(target, std::ios::binary | std::ios::trunc);
        outFile.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last buffered bytes, so the check after it also catches a write that
        // fails late, such as on a full disk.
        outFile.close();
        if (!outFile) throw PackError{Generic(target) + ": cannot write file"};
        written_.push_back(rel);
        if (report_) *report_ << "wrote " << rel << "\n";
    }

    void PackConfigs() {
        fs::path dir = o_.source / "Sources" / "Config";
        std::vector<fs::path> files;
        for (const fs::path& p : FilesBelow(dir))
            if (HasExtension(p, {".json"})) files.push_back(p);

        // Plain copies are wanted when the game reads plain files (IsAKA off).
        bool plain = true;
        fs::path gameConfig = dir / "GameConfig.json";
        // Without a GameConfig.json, or without the key in it, plain copies are written next to
        // the encoded ones.
        if (fs::exists(gameConfig)) plain = !ConfigFlag(ParseJson(gameConfig, WithoutBom(Read(gameConfig))), "IsAKA");

        for (const fs::path& p : files) {
            std::string text = WithoutBom(Read(p));
            // The parsed value is not used; the call is there to stop on invalid JSON before it is
            // packed. What gets packed is the source text, with its own formatting.
            ParseJson(p, text);
            // The name keeps its subfolders and loses the last extension:
            // Sources/Config/ui/Shop.json becomes "ui/Shop".
            std::string name = Generic(fs::relative(p, dir).replace_extension());
            std::optional<std::string> encoded = CHelper::AESEncrypt(text, o_.keyText);
            if (!encoded) throw PackError{Generic(p) + ": cannot encode (the key text must be 32 characters)"};
            Write(ConfigAkaPath(name), *encoded, p);
            if (plain) Write(ConfigJsonPath(name), text, p);
        }
    }

    void PackTemplates() {
        for (const fs::path& p : FilesBelow(o_.source / "Sources" / "Prefab")) {
            if (!HasExtension(p, {".prefab"})) continue;
            eng::Json tpl = ParseJson(p, WithoutBom(Read(p)));
            if (!tpl->IsObject()) throw PackError{Generic(p) + ": a node template must be a JSON object"};
            // The loader takes the template named after the archive's file.
            tpl->Set("name", eng::JsonValue::String(TemplateName(p.filename().string())));
            Write(BundlePath(Generic(fs::relative(p, o_.source))), tpl->Dump(), p);
        }
    }

    // A sprite atlas (JSON) becomes an archive of one template carrying it
    // in an AtlasComponent, named after the archive's file.
    void PackAtlases() {
        for (const fs::path& p : FilesBelow(o_.source / "Sources")) {
            if (!HasExtension(p, {".spriteatlas"})) continue;
            eng::Json atlas = ParseJson(p, WithoutBom(Read(p)));
            if (!atlas->IsObject()) throw PackError{Generic(p) + ": a sprite atlas must be a JSON object"};
            // The "Assets/" prefix makes this the same kind of project path that PackArt passes
            // for its generated atlas.
            WriteAtlas(atlas, "Assets/" + Generic(fs::relative(p, o_.source)), p);
        }
    }

    void WriteAtlas(const eng::Json& atlas, const std::string& projectPath, const fs::path& from) {
        eng::Json component = eng::JsonValue::Object();
        component->Set("type", eng::JsonValue::String("AtlasComponent"));
        component->Set("spriteAtlas", atlas);
        eng::Json tpl = eng::JsonValue::Object();
        tpl->Set("name", eng::JsonValue::String(TemplateName(fs::path(projectPath).filename().string()) + "atlas"));
        eng::Json components = eng::JsonValue::Array();
        components->Push(component);
        tpl->Set("components", components);
        Write(AtlasBundlePath(projectPath), tpl->Dump(), from);
    }

    // Subfolders are kept: ui/click.ogg below `dir` lands at `to`/ui/click.ogg.
    void CopyTree(const fs::path& dir, const std::string& to) {
        for (const fs::path& p : FilesBelow(dir)) Write(to + "/" + Generic(fs::relative(p, dir)), Read(p), p);
    }

    // Walks the whole source folder, not just Sources, and keeps each image's path:
    // Sources/Art/a.png goes to Image/Sources/Art/a.png.
    void CopyImages() {
        for (const fs::path& p : FilesBelow(o_.source)) {
            std::string rel = Generic(fs::relative(p, o_.source));
            if (IsShippedAsIs(rel)) continue;
            if (HasExtension(p, {".png", ".jpg", ".jpeg"})) Write("Image/" + rel, Read(p), p);
        }
    }

    // Run copies these two trees byte for byte, so images and SVGs in them get no second copy
    // below Image/. The closing slash keeps a folder such as ResourcesOld from matching.
    static bool IsShippedAsIs(const std::string& rel) {
        return rel.rfind("Resources/", 0) == 0 || rel.rfind("Sources/Sound/", 0) == 0;
    }

    // Every SVG becomes a PNG at twice its size where a PNG of that name
    // would go; the art below Sources/Art/ also becomes the sprite atlas
    // "Assets/Sources/Art.spriteatlas", one sprite per file named after it,
    // each over its own image, with the sliced border its data-border gives.
    void PackArt() {
        eng::Json sprites = eng::JsonValue::Array();
        std::set<std::string> names;
        // One scratch file serves each SVG in turn; its bytes are read back and it is deleted
        // before the next conversion.
        const fs::path scratch = o_.out / ".svg-convert.png";
        for (const fs::path& p : FilesBelow(o_.source)) {
            std::string rel = Generic(fs::relative(p, o_.source));
            if (IsShippedAsIs(rel) || !HasExtension(p, {".svg"})) continue;
            std::string svgText = Read(p);
            std::string error;
            if (!ConvertSvg(o_.svgConverter, p, scratch, error)) throw PackError{Generic(p) + ": " + error};
            std::string png = Read(scratch);
            std::error_code ec;
            fs::remove(scratch, ec);
            std::string imageRel = Generic(fs::path(rel).replace_extension(".png"));
            Write("Image/" + imageRel, png, p);
            // SVGs elsewhere are finished here: they get their PNG but no sprite.
            if (rel.rfind("Sources/Art/", 0) != 0) continue;

            int w = 0, h = 0;
            if (!eng::ReadImageSize(png, &w, &h)) throw PackError{Generic(p) + ": the converter gave no PNG"};
            std::string name = p.stem().string();
            // Sprites are named by stem alone, so a/box.svg and b/box.svg clash here although
            // their images have different paths.
            if (!names.insert(name).second)
                throw PackError{Generic(p) + ": another file below Sources/Art is named " + name};
            float border[4] = {0, 0, 0, 0};
            // False with an empty error is no failure: the sprite is still made, from the border
            // array as it stands.
            if (!SvgBorder(svgText, border, error) && !error.empty()) throw PackError{Generic(p) + ": " + error};
            eng::Json texture = eng::JsonValue::Object();
            // Texture names use backslashes: Sources/Art/box.png is recorded as
            // Assets\Sources\Art\box.png.
            texture->Set("name", eng::JsonValue::String("Assets\\" + ReplaceAll(imageRel, "/", "\\")));
            texture->Set("width", eng::JsonValue::Int(w));
            texture->Set("height", eng::JsonValue::Int(h));
            eng::Json sprite = eng::JsonValue::Object();
            sprite->Set("name", eng::JsonValue::String(name));
            sprite->Set("texture", texture);
            sprite->Set("pixelsPerUnit", eng::JsonValue::Number(kArtPixelsPerUnit));
            eng::Json borderJson = eng::JsonValue::Array();
            // The border is read from the SVG, so it is scaled to fit the enlarged image.
            for (float b : border) borderJson->Push(eng::JsonValue::Number(b * kArtZoom));
            sprite->Set("border", borderJson);
            sprites->Push(sprite);
        }
        // With no art there is no atlas archive at all, rather than an empty one.
        if (sprites->Size() == 0) return;
        eng::Json atlas = eng::JsonValue::Object();
        atlas->Set("name", eng::JsonValue::String("Art"));
        atlas->Set("sprites", sprites);
        WriteAtlas(atlas, "Assets/Sources/Art.spriteatlas", o_.source / "Sources" / "Art");
    }

    // A font, Sources/Font/Name.font: {"files": [paths]} naming its files
    // (first choice first; a relative path is taken from the .font file's
    // folder), copied to Font/Name/0.ttf, 1.ttc, ... in that order.
    void PackFonts() {
        for (const fs::path& p : FilesBelow(o_.source / "Sources" / "Font")) {
            if (!HasExtension(p, {".font"})) continue;
            eng::Json files = eng::JsonGet(ParseJson(p, WithoutBom(Read(p))), "files");
            if (!files || !files->IsArray() || files->Size() == 0)
                throw PackError{Generic(p) + ": a font lists its files in \"files\""};
            int index = 0;
            for (const auto& file : files->Items()) {
                if (!file || !file->IsString()) throw PackError{Generic(p) + ": a font file must be a path"};
                // Joining with an absolute path drops the left side, so an absolute entry is used
                // as given.
                fs::path from = p.parent_path() / file->AsString();
                std::string bytes;
                // ReadFile is called directly, not through Read, so the error names the .font file
                // that holds the bad entry as well as the file it points to.
                if (!ReadFile(from, bytes)) throw PackError{Generic(p) + ": cannot read its file " + Generic(from)};
                // The number is the file's place in the list and the extension is kept: for
                // Main.font, ["a.ttf", "b.ttc"] gives Font/Main/0.ttf and Font/Main/1.ttc.
                Write("Font/" + p.stem().string() + "/" + std::to_string(index++) + from.extension().string(),
                      bytes, p);
            }
        }
    }

    std::vector<std::string> ReadManifest() {
        std::vector<std::string> entries;
        std::string text;
        // No readable manifest, as on a first run, means nothing counts as stale.
        if (!ReadFile(o_.out / kManifestName, text)) return entries;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) entries.push_back(line);
        return entries;
    }

    // Removes what an earlier run wrote and this one did not: only plain
    // relative paths from our own manifest, only regular files.
    void RemoveStale(const std::vector<std::string>& previous) {
        for (const std::string& rel : previous) {
            fs::path p(rel);
            // The manifest is a text file that could have been edited. An absolute entry would
            // replace the output folder in the join below, and ".." could climb out of it, so both
            // are passed over.
            if (targets_.count(rel) || p.is_absolute() ||
                std::any_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; }))
                continue;
            std::error_code ec;
            if (fs::is_regular_file(o_.out / p, ec) && fs::remove(o_.out / p, ec) && report_)
                *report_ << "removed " << rel << "\n";
        }
    }

    // Runs last, one path per line in the order written. The manifest does not list itself.
    void WriteManifest() {
        std::string text;
        for (const std::string& rel : written_) text += rel + "\n";
        std::ofstream out(o_.out / kManifestName, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) throw PackError{Generic(o_.out / kManifestName) + ": cannot write file"};
    }

    // Borrowed from the caller of PackData.
    const PackOptions& o_;
    std::ostream* report_;
    std::vector<std::string> written_;
    // The same paths as `written_`, kept as a set for the clash check and the stale check.
    std::set<std::string> targets_;
};

}  // namespace

PackResult PackData(const PackOptions& options, std::ostream* report) {
    PackResult result;
    try {
        result.written = Packer(options, report).Run();
        result.ok = true;
    } catch (const PackError& e) {
        result.error = e.message;
    } catch (const fs::filesystem_error& e) {
        // Comes from the filesystem calls made without an error code, such as fs::relative and
        // fs::exists.
        result.error = e.what();
    }
    return result;
}

// Returns the process's exit status: 0 when packed, 1 when packing failed, 2 for wrong arguments.
int RunPackTool(const std::vector<std::string>& args, const std::string& keyText, std::ostream& out,
                std::ostream& err) {
    if (args.size() != 2 || args[0].empty() || args[1].empty()) {
        err << "usage: vandrel-pack SOURCE_DIR OUT_DIR\n"
               "  packs the project's data folder SOURCE_DIR into OUT_DIR, the game's streaming assets\n";
        return 2;
    }
    // The options are a temporary that lives until this statement ends, which is long enough for
    // the packer's reference to them.
    PackResult result = PackData({args[0], args[1], keyText}, &out);
    if (!result.ok) {
        err << "vandrel-pack: " << result.error << "\n";
        return 1;
    }
    out << "vandrel-pack: " << result.written.size() << " files in " << args[1] << "\n";
    return 0;
}

}  // namespace pack
