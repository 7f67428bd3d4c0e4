// vandrel-pack: the packed folder the game reads as its streaming assets.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/io/AppInfo.h"
#include "framework/CHelper.h"
#include "framework/ResourceManager.h"
#include "tools/pack/Pack.h"
#include "tools/pack/PackPaths.h"
#include "engine/scene/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace fs = std::filesystem;

namespace {

// Thirty-two ASCII characters, the length a 256-bit key needs. Tests that call Pack() must decode
// with this same text; files written by the built tool need CHelper::KeyText() instead.
const std::string kKey = "0123456789abcdef0123456789ABCDEF";

// A missing file reads as an empty string, because the stream fails to open and inserting its
// buffer adds nothing. A comparison with non-empty text therefore also proves that the file
// exists.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The parent folders come first because an ofstream does not create them. The temporary stream
// closes at the end of its statement, so the bytes are written out before a following Pack() reads
// them.
void WriteAll(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A source folder and an output folder of their own, removed afterwards.
class PackFixture : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time apart, and the counter keeps the
    // tests of one process apart, as in "vandrel-pack-test-4711-0". Clearing the folder first
    // drops leftovers of an earlier process with the same id. Neither source nor out is created
    // here: WriteAll makes the first as files are added, and the second is left to the packer.
    void SetUp() override {
        static std::atomic<int> counter{0};
        root = fs::temp_directory_path() /
               ("vandrel-pack-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        source = root / "data";
        out = root / "out";
    }
    void TearDown() override { fs::remove_all(root); }

    // Emptying the report first means that it describes the latest run alone, which the repack
    // test relies on when it looks for a "removed" line. The SVG converter stays at its default.
    pack::PackResult Pack() {
        report.str("");
        return pack::PackData({source, out, kKey}, &report);
    }

    // Writes ten source files that between them cover the configuration, template, sound, scene,
    // image, atlas and resource paths. isAka becomes a JSON boolean in GameConfig.json, the switch
    // that decides whether plain configuration copies are packed too.
    void WriteSmallProject(bool isAka) {
        WriteAll(source / "Sources/Config/GameConfig.json",
                 std::string("{\"DefaultGame\":\"Vandrel\",\"IsAKA\":") + (isAka ? "true" : "false") + "}");
        WriteAll(source / "Sources/Config/Language/English/MessageConfig.json", "{\"all\":[{\"ID\":\"1\"}]}");
        WriteAll(source / "Sources/Prefab/GameElement/Map.prefab",
                 "{\n  \"name\": \"Map\",\n  \"children\": [{\"name\": \"Board\"}]\n}\n");
        // The name inside differs from the file's, so a packer that merely copied the template
        // would be caught: the packed root has to be called "VandrelGameGUI".
        WriteAll(source / "Sources/Prefab/GUI/VandrelGameGUI.prefab", "{\"name\": \"Other\"}");
        WriteAll(source / "Sources/Sound/SE_Click.mp3", "ID3 sound bytes");
        WriteAll(source / "Sources/Scene/Start.scene", "{\"scene\":true}");
        WriteAll(source / "Sources/Image/Icon.png", "PNG bytes");
        WriteAll(source / "Sources/UI/Common.spriteatlas", "{\"name\":\"Common\",\"sprites\":[]}");
        WriteAll(source / "Resources/Levels/1.txt", "level one\n");
        // An empty file that is no template, placed among the templates; it must neither stop the
        // pack nor produce any output.
        WriteAll(source / "Sources/Prefab/GameElement/.gitkeep", "");
    }

    fs::path root, source, out;
    std::ostringstream report;
};

// Each row drops a leading "Assets/" or "Assets/StreamingAssets/", turns backslashes into slashes,
// lowers A to Z and swaps the extension for ".bundle". "Assets\StreamingAssets\Sources\A.prefab"
// thus ends as "sources/a.bundle", the same archive as "Assets\Sources\A.prefab".
TEST(PackPaths, BundlePathsAreLowerCasedTheWayTheLoaderAsksForThem) {
    struct Case {
        const char* projectPath;
        const char* packed;
    } cases[] = {
        {"Sources/Prefab/GUI/VandrelGameGUI.prefab", "sources/prefab/gui/vandrelgamegui.bundle"},
        {"Sources/Prefab/GameElement/Map.prefab", "sources/prefab/gameelement/map.bundle"},
        {"Assets/Sources/Prefab/GameElement/Map.prefab", "sources/prefab/gameelement/map.bundle"},
        {"Assets/StreamingAssets/Sources/A.prefab", "sources/a.bundle"},
        {"Assets\\StreamingAssets\\Sources\\A.prefab", "sources/a.bundle"},
        {"Assets\\Sources\\A.prefab", "sources/a.bundle"},
        {"Sources/Prefab/Über.prefab", "sources/prefab/Über.bundle"},  // ASCII letters only
    };
    for (const Case& c : cases) EXPECT_EQ(pack::BundlePath(c.projectPath), c.packed) << c.projectPath;
    // Configuration paths keep their letter case, unlike the archives above, and so does a
    // template's name, which is the file name without folder or extension.
    EXPECT_EQ(pack::ConfigAkaPath("GameConfig"), "Config/GameConfig.aka");
    EXPECT_EQ(pack::ConfigAkaPath("Language/English/MessageConfig"), "Config/Language/English/MessageConfig.aka");
    EXPECT_EQ(pack::ConfigJsonPath("SoundConfig"), "Config/SoundConfig.json");
    EXPECT_EQ(pack::TemplateName("Sources/Prefab/GameElement/people_1.prefab"), "people_1");
}

// The tool writes exactly where the game's loaders look.
TEST(PackPaths, AgreeWithTheGamesAssetURLs) {
    // This path is state shared by the whole process, so the test has to reach Reset() at its end.
    // The checks in between are EXPECTs for that reason to hold: a failing ASSERT would return
    // early and leave "/packed" set for later tests.
    eng::AppInfo::SetStreamingAssetsPath("/packed");
    const std::string base = "file:///packed/";
    auto slashed = [](std::optional<std::string> url) {
        std::string u = url.value_or("");
        std::replace(u.begin(), u.end(), '\\', '/');  // as the fetch reads it off Windows
        return u;
    };
    for (const char* path : {"Sources/Prefab/GUI/VandrelGameGUI.prefab", "Assets/Sources/Prefab/GameElement/Map.prefab",
                             "Assets\\StreamingAssets\\Sources\\A.prefab"})
        EXPECT_EQ(slashed(ResourceManager::AssetBundleURL(path)), base + pack::BundlePath(path)) << path;
    EXPECT_EQ(slashed(ResourceManager::AtlasURL("Assets/Sources/UI/Common.spriteatlas")),
              base + pack::AtlasBundlePath("Assets/Sources/UI/Common.spriteatlas"));
    // The comparison before this one would still pass if loader and packer changed together. The
    // literal pins the result: the "UI" folder moves below "sources/prefab" and "atlas" is added
    // to the file name.
    EXPECT_EQ(pack::AtlasBundlePath("Assets/Sources/UI/Common.spriteatlas"), "sources/prefab/ui/commonatlas.bundle");
    EXPECT_EQ(slashed(ResourceManager::ConfigJsonURL("Config\\GameConfig")), base + pack::ConfigAkaPath("GameConfig"));
    EXPECT_EQ(slashed(ResourceManager::ConfigJsonURL("Config/Language/English/MessageConfig")),
              base + pack::ConfigAkaPath("Language/English/MessageConfig"));
    EXPECT_EQ(slashed(ResourceManager::TextureURL("Assets\\Sources\\Image\\Icon.png")),
              base + "Image/Sources/Image/Icon.png");
    // The plain variant, read when "IsAKA" is off (no configuration store here).
    ResourceManager resources;
    EXPECT_EQ(slashed(resources.JsonURL("Config\\SoundConfig")), base + pack::ConfigJsonPath("SoundConfig"));
    EXPECT_EQ(slashed(resources.JsonURL("Config/Language/English/MessageConfig")),
              base + pack::ConfigJsonPath("Language/English/MessageConfig"));
    eng::AppInfo::Reset();
}

TEST_F(PackFixture, PacksEverySourceKindWhereTheGameFetchesIt) {
    WriteSmallProject(true);
    pack::PackResult result = Pack();
    ASSERT_TRUE(result.ok) << result.error;

    // Configuration: encoded, decoding back to the very text.
    auto decoded = CHelper::AESDecrypt(ReadAll(out / "Config/GameConfig.aka"), kKey);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, ReadAll(source / "Sources/Config/GameConfig.json"));
    decoded = CHelper::AESDecrypt(ReadAll(out / "Config/Language/English/MessageConfig.aka"), kKey);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, "{\"all\":[{\"ID\":\"1\"}]}");
    // IsAKA on: no plain copies.
    EXPECT_FALSE(fs::exists(out / "Config/GameConfig.json"));

    // Templates: one per archive at the lower-cased path, named after the file.
    eng::Json map = eng::JsonValue::Parse(ReadAll(out / "sources/prefab/gameelement/map.bundle"));
    // An ASSERT, because the lines after it dereference the parsed value; a missing or malformed
    // archive must end the test here instead of crashing it.
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Get("name")->AsString(), "Map");
    EXPECT_EQ(map->Get("children")->At(0)->Get("name")->AsString(), "Board");
    eng::Json gui = eng::JsonValue::Parse(ReadAll(out / "sources/prefab/gui/vandrelgamegui.bundle"));
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->Get("name")->AsString(), "VandrelGameGUI");

    // Copies.
    EXPECT_EQ(ReadAll(out / "Sources/Sound/SE_Click.mp3"), "ID3 sound bytes");
    EXPECT_EQ(ReadAll(out / "Sources/Scene/Start.scene"), "{\"scene\":true}");
    EXPECT_EQ(ReadAll(out / "Image/Sources/Image/Icon.png"), "PNG bytes");
    // A sprite atlas travels in an AtlasComponent of a template named after its archive.
    eng::Json atlas = eng::JsonValue::Parse(ReadAll(out / "sources/prefab/ui/commonatlas.bundle"));
    ASSERT_TRUE(atlas);
    // The archive's path is lower-cased, but the template's name keeps the capital of the source
    // file: "Common" plus "atlas". The atlas inside the component retains its own name, "Common".
    EXPECT_EQ(atlas->Get("name")->AsString(), "Commonatlas");
    EXPECT_EQ(atlas->Get("components")->At(0)->Get("type")->AsString(), "AtlasComponent");
    EXPECT_EQ(atlas->Get("components")->At(0)->Get("spriteAtlas")->Get("name")->AsString(), "Common");
    EXPECT_EQ(ReadAll(out / "Resources/Levels/1.txt"), "level one\n");
    EXPECT_FALSE(fs::exists(out / "sources/prefab/gameelement/.gitkeep"));

    // One report line per file written, all of them listed in the manifest.
    EXPECT_EQ(result.written.size(), 9u);
    EXPECT_NE(report.str().find("wrote Config/GameConfig.aka\n"), std::string::npos);
    EXPECT_NE(report.str().find("wrote sources/prefab/gameelement/map.bundle\n"), std::string::npos);
    std::string manifest = ReadAll(out / pack::kManifestName);
    // The newline in the search ties the match to the end of a manifest line, so a path that is
    // merely the beginning of a longer one does not count.
    for (const std::string& rel : result.written) EXPECT_NE(manifest.find(rel + "\n"), std::string::npos) << rel;
}

TEST_F(PackFixture, PlainConfigurationFilesAreWrittenWhenTheGameReadsPlainFiles) {
    // With the switch off the plain files come in addition to the encoded ones, not in their
    // place, so both forms of GameConfig must be present.
    WriteSmallProject(false);
    ASSERT_TRUE(Pack().ok);
    EXPECT_EQ(ReadAll(out / "Config/GameConfig.json"), ReadAll(source / "Sources/Config/GameConfig.json"));
    EXPECT_TRUE(fs::exists(out / "Config/Language/English/MessageConfig.json"));
    EXPECT_TRUE(fs::exists(out / "Config/GameConfig.aka"));  // ConfigLoadJson always reads ".aka"
}

// Plain files are written exactly when the game's lookup reads "IsAKA" as off.
TEST_F(PackFixture, IsAKAReadsAsTheGameReadsIt) {
    // The value's JSON type matters, not just its text: true and the number 1 read as on, while
    // the quoted "true" is a string and reads as off, as do null, 0 and false.
    struct Case {
        const char* value;
        bool plain;
    } cases[] = {{"true", false}, {"1", false}, {"\"true\"", true}, {"null", true}, {"0", true}, {"false", true}};
    for (const Case& c : cases) {
        // Removing the root clears the output along with the source, so the existence checks below
        // speak for this value alone and not for files of the row before.
        fs::remove_all(root);
        WriteAll(source / "Sources/Config/GameConfig.json", std::string("{\"IsAKA\":") + c.value + "}");
        ASSERT_TRUE(Pack().ok) << c.value;
        EXPECT_EQ(fs::exists(out / "Config/GameConfig.json"), c.plain) << c.value;
        EXPECT_TRUE(fs::exists(out / "Config/GameConfig.aka")) << c.value;
    }
    fs::remove_all(root);
    WriteAll(source / "Sources/Config/SoundConfig.json", "{}");  // no GameConfig: the lookup's default, off
    ASSERT_TRUE(Pack().ok);
    EXPECT_TRUE(fs::exists(out / "Config/SoundConfig.json"));
}

TEST_F(PackFixture, AByteOrderMarkIsNotEncoded) {
    // The mark is the three bytes EF BB BF. It must be gone both before the JSON is parsed, or
    // "IsAKA" could not be read, and before the text is encoded, since the decoded text has to
    // begin with the brace.
    WriteAll(source / "Sources/Config/GameConfig.json", "\xEF\xBB\xBF{\"IsAKA\":1}");
    ASSERT_TRUE(Pack().ok);
    auto decoded = CHelper::AESDecrypt(ReadAll(out / "Config/GameConfig.aka"), kKey);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, "{\"IsAKA\":1}");
    EXPECT_FALSE(fs::exists(out / "Config/GameConfig.json"));  // 1 reads as on
}

TEST_F(PackFixture, StopsOnTheFirstBadFileNamingIt) {
    // The rows cover a cut-off value, an empty file, a cut-off template and valid JSON of the
    // wrong kind: "[1, 2]" parses, but an array cannot be a node. Each expected message carries
    // the file's name, so a failure that blames another file does not pass.
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"Sources/Config/SoundConfig.json", "{\"Jump\": [0, \"jump.mp3\"", "SoundConfig.json: invalid JSON"},
        {"Sources/Config/Empty.json", "", "Empty.json: invalid JSON"},
        {"Sources/Prefab/GameElement/Map.prefab", "{\"name\": ", "Map.prefab: invalid JSON"},
        {"Sources/Prefab/GameElement/List.prefab", "[1, 2]", "List.prefab: a node template must be a JSON object"},
    };
    for (const Case& c : cases) {
        // WriteSmallProject overwrites files but deletes none. Without this line the bad file of
        // the row before would remain and could be the one reported.
        fs::remove_all(root);
        WriteSmallProject(true);
        WriteAll(source / c.file, c.text);
        pack::PackResult result = Pack();
        EXPECT_FALSE(result.ok) << c.file;
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST_F(PackFixture, TemplatesDifferingOnlyInCaseCannotShareAnArchive) {
    // Both names lower to "sources/prefab/gameelement/map.bundle", so packing both would lose one
    // of them. The two sources are separate files only where the temporary folder's file system
    // tells upper case from lower case.
    WriteAll(source / "Sources/Prefab/GameElement/Map.prefab", "{\"name\":\"Map\"}");
    WriteAll(source / "Sources/Prefab/GameElement/map.prefab", "{\"name\":\"map\"}");
    pack::PackResult result = Pack();
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("sources/prefab/gameelement/map.bundle"), std::string::npos) << result.error;
}

TEST_F(PackFixture, ARepackRemovesOnlyWhatItWroteBefore) {
    WriteSmallProject(true);
    ASSERT_TRUE(Pack().ok);
    // Sets up three situations for the second run: a file the packer never wrote, which must stay;
    // an archive whose source is gone, which must be deleted and reported; and an archive whose
    // source remains, which must still be there.
    WriteAll(out / "Keep.txt", "not ours");
    fs::remove(source / "Sources/Prefab/GUI/VandrelGameGUI.prefab");
    ASSERT_TRUE(Pack().ok);
    EXPECT_FALSE(fs::exists(out / "sources/prefab/gui/vandrelgamegui.bundle"));
    EXPECT_NE(report.str().find("removed sources/prefab/gui/vandrelgamegui.bundle"), std::string::npos);
    EXPECT_TRUE(fs::exists(out / "Keep.txt"));
    EXPECT_TRUE(fs::exists(out / "sources/prefab/gameelement/map.bundle"));
}

TEST_F(PackFixture, RefusesAnOutputFolderInsideTheSource) {
    WriteSmallProject(true);
    // The refusal has to come before anything is created, hence the check that the folder is still
    // absent. The report argument is left out here, as it is optional.
    pack::PackResult result = pack::PackData({source, source / "packed", kKey});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(fs::exists(source / "packed"));
    result = pack::PackData({root / "missing", out, kKey});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("does not exist"), std::string::npos);
}

// The executable itself: exit status and messages.
int RunTool(const std::string& args, const fs::path& log) {
    // Turning leak detection off keeps a sanitizer's leak report from changing the exit status.
    // Standard error is sent to the same log after standard output has been redirected, and each
    // run overwrites the log, so it holds the messages of the last run.
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " VANDREL_TOOLS_DIR "/pack/vandrel-pack " + args + " > " +
                          log.string() + " 2>&1";
    int status = std::system(command.c_str());
    // system() returns a wait status, not the exit code, so the code has to be unpacked. Anything
    // other than a normal exit becomes -1, a value no caller expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PackFixture, TheToolExitsWithOneAndAMessageOnABadFile) {
    WriteSmallProject(true);
    // The log lies beside source and out, so it is never packed itself. Its folder must exist
    // before the shell redirects into it, which the project written above ensures.
    fs::path log = root / "log.txt";
    EXPECT_EQ(RunTool(source.string() + " " + out.string(), log), 0) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find("wrote Config/GameConfig.aka"), std::string::npos);
    // The tool encodes with the build's key text, which the game decodes with.
    auto decoded = CHelper::AESDecrypt(ReadAll(out / "Config/GameConfig.aka"), CHelper::KeyText());
    ASSERT_TRUE(decoded);
    EXPECT_NE(decoded->find("Vandrel"), std::string::npos);

    // One broken file added to a project that has just packed turns the status from 0 to 1. A
    // command line without folders is a different failure and gives 2 with the usage text.
    WriteAll(source / "Sources/Config/Broken.json", "{oops");
    EXPECT_EQ(RunTool(source.string() + " " + out.string(), log), 1);
    std::string message = ReadAll(log);
    EXPECT_NE(message.find("vandrel-pack: "), std::string::npos);
    EXPECT_NE(message.find("Broken.json: invalid JSON"), std::string::npos) << message;
    EXPECT_EQ(message.find(CHelper::KeyText()), std::string::npos);  // never the key

    EXPECT_EQ(RunTool("", log), 2);
    EXPECT_NE(ReadAll(log).find("usage: vandrel-pack"), std::string::npos);
}

// SVG art becomes PNG at twice its size; the art below Sources/Art also
// becomes the atlas the game's resolver loads, with each sprite's image,
// density and sliced border.
TEST_F(PackFixture, SvgArtBecomesImagesAndTheArtAtlas) {
    // The opening tag is left unfinished so that each drawing can add its own attributes before
    // closing it; Arrow closes it at once and so has no border.
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"32\"";
    WriteAll(source / "Sources/Art/UI/Button.svg", svg + " data-border=\"12 8 12 4\"><rect width=\"48\" height=\"32\"/></svg>");
    WriteAll(source / "Sources/Art/Board/Arrow.svg", svg + "><circle cx=\"16\" cy=\"16\" r=\"8\"/></svg>");
    WriteAll(source / "Sources/Image/Loose.svg", svg + " data-border=\"3\"><rect width=\"4\" height=\"4\"/></svg>");
    pack::PackResult result = Pack();
    ASSERT_TRUE(result.ok) << result.error;

    for (const char* png : {"Image/Sources/Art/UI/Button.png", "Image/Sources/Art/Board/Arrow.png", "Image/Sources/Image/Loose.png"}) {
        int w = 0, h = 0;
        ASSERT_TRUE(eng::ReadImageSize(ReadAll(out / png), &w, &h)) << png;
        // The drawings are 48 by 32, and twice that is 96 by 64.
        EXPECT_EQ(w, 96) << png;
        EXPECT_EQ(h, 64) << png;
    }
    eng::Json tpl = eng::JsonValue::Parse(ReadAll(out / "sources/prefab/artatlas.bundle"));
    ASSERT_TRUE(tpl);
    EXPECT_EQ(tpl->Get("name")->AsString(), "Artatlas");
    // Goes through the game's own template reader and atlas lookup instead of inspecting the JSON,
    // so an archive that is well formed but unusable to the game fails here.
    auto atlas = ResourceManager::AtlasOfTemplate(eng::Template::FromJson(tpl), "art");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->SpriteCount(), 2u);  // art outside Sources/Art is an image only
    eng::SpritePtr button = atlas->GetSprite("Button");
    ASSERT_TRUE(button && button->texture);
    // The texture goes by its project path, with backslashes and ".png" in place of ".svg".
    // ResourceManager::TextureURL turns a path of this form into the "Image/Sources/..." location
    // checked above.
    EXPECT_EQ(button->texture->name, "Assets\\Sources\\Art\\UI\\Button.png");
    EXPECT_EQ(button->texture->width, 96);
    EXPECT_FLOAT_EQ(button->rect.width, 96);
    // The density makes up for the doubled size: 96 pixels at 200 a unit are 0.48 units, just as
    // 48 pixels at 100 would be.
    EXPECT_FLOAT_EQ(button->pixelsPerUnit, 200);
    // The border is given in the drawing's own units and doubles with the picture: "12 8 12 4"
    // becomes 24, 16, 24, 8 in the same order.
    const float border[4] = {24, 16, 24, 8};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(button->border[i], border[i]) << i;
    ASSERT_TRUE(atlas->GetSprite("Arrow"));
    EXPECT_FALSE(atlas->GetSprite("Arrow")->HasBorder());
}

TEST_F(PackFixture, ArtThatDoesNotConvertStopsThePackNamingTheFile) {
    const std::string good = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"";
    // The texts are std::string because the rows build them by joining; a plain pointer would
    // dangle once the temporary was gone.
    struct Case {
        const char* what;
        std::string file, text, converter, expected;
    } cases[] = {
        {"not SVG", "Sources/Art/Broken.svg", "<svg", "rsvg-convert", "Broken.svg: rsvg-convert could not convert it: "},
        {"no converter", "Sources/Art/Fine.svg", good + "/>", "no-such-converter-here", "cannot run no-such-converter-here"},
        {"bad border", "Sources/Art/Edge.svg", good + " data-border=\"4 x\"/>", "rsvg-convert", "Edge.svg: data-border must be"},
    };
    for (const Case& c : cases) {
        fs::remove_all(source);
        WriteAll(source / c.file, c.text);
        pack::PackOptions options{source, out, kKey};
        options.svgConverter = c.converter;
        pack::PackResult result = pack::PackData(options);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << c.what << ": " << result.error;
    }
    // The source still holds Edge.svg from the last row, so a converter that cannot be run must be
    // reported even though the border is wrong as well. The message also has to name the package
    // that provides rsvg-convert on Debian systems.
    EXPECT_NE(pack::PackData({source, out, kKey, "no-such-converter-here"}).error.find("librsvg2-bin"), std::string::npos);

    // Sprites are looked up by bare file name, as GetSprite("Button") shows, so A/Star and B/Star
    // would claim the same name. Clearing the source first removes Edge.svg, whose bad border
    // would fail the pack by itself.
    fs::remove_all(source);
    WriteAll(source / "Sources/Art/A/Star.svg", good + "/>");
    WriteAll(source / "Sources/Art/B/Star.svg", good + "/>");
    pack::PackResult twice = Pack();
    EXPECT_FALSE(twice.ok);
    EXPECT_NE(twice.error.find("another file below Sources/Art is named Star"), std::string::npos) << twice.error;
}

TEST_F(PackFixture, AFontCopiesTheFilesItListsInOrder) {
    WriteAll(root / "fonts/Latin.ttf", "latin face");
    WriteAll(root / "fonts/Cjk.ttc", "cjk face");
    // Lists one absolute path and one relative to the ".font" file's folder: from
    // root/data/Sources/Font, three steps up lead to root. The position in the list becomes the
    // packed file name and the extension is kept, giving 0.ttf and 1.ttc.
    WriteAll(source / "Sources/Font/Default.font",
             "{\"files\": [\"" + (root / "fonts/Latin.ttf").string() + "\", \"../../../fonts/Cjk.ttc\"]}");
    pack::PackResult result = Pack();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ReadAll(out / "Font/Default/0.ttf"), "latin face");
    EXPECT_EQ(ReadAll(out / "Font/Default/1.ttc"), "cjk face");

    // No list, an empty list, an entry that is not a string and a file that does not exist. Each
    // error must name the ".font" file, where the mistake has to be corrected.
    for (const char* bad : {"{}", "{\"files\": []}", "{\"files\": [3]}", "{\"files\": [\"missing.ttf\"]}"}) {
        WriteAll(source / "Sources/Font/Default.font", bad);
        pack::PackResult failed = Pack();
        EXPECT_FALSE(failed.ok) << bad;
        EXPECT_NE(failed.error.find("Default.font"), std::string::npos) << bad << ": " << failed.error;
    }
}

// The build packs the project's own data/ into <build>/data.
TEST(PackedGameData, TheBuildPacksTheProjectsData) {
    // Reads what the build's pack step left behind, so that step must have run before this test.
    // The files are decoded with CHelper::KeyText(), not with the fixture's key.
    fs::path data = fs::path(VANDREL_BINARY_DIR) / "data";
    EXPECT_TRUE(fs::exists(data / pack::kManifestName));
    for (const char* config : {"GameConfig", "GameElementPath", "ImageConfig", "SoundConfig"}) {
        auto decoded = CHelper::AESDecrypt(ReadAll(data / "Config" / (std::string(config) + ".aka")),
                                           CHelper::KeyText());
        ASSERT_TRUE(decoded) << config;
        EXPECT_TRUE(eng::JsonValue::Parse(*decoded)) << config;
    }
    eng::Json map = eng::JsonValue::Parse(ReadAll(data / "sources/prefab/gameelement/map.bundle"));
    ASSERT_TRUE(map);
    EXPECT_EQ(map->Get("name")->AsString(), "Map");
}

// The shipped art has its sources: every image the build packs is drawn
// from an SVG of data/, none is committed as a picture.
TEST(PackedGameData, EveryPackedImageIsDrawnFromAnSvgSource) {
    fs::path source = fs::path(VANDREL_SOURCE_DIR) / "data";
    fs::path images = fs::path(VANDREL_BINARY_DIR) / "data" / "Image";
    int drawn = 0;
    for (const auto& entry : fs::recursive_directory_iterator(images)) {
        if (!entry.is_regular_file()) continue;
        // Reverses the packer's mapping: Image/Sources/Art/UI/Button.png in the build leads back
        // to data/Sources/Art/UI/Button.svg.
        fs::path svg = source / fs::relative(entry.path(), images);
        svg.replace_extension(".svg");
        EXPECT_TRUE(fs::exists(svg)) << entry.path() << " has no SVG source";
        ++drawn;
    }
    // An empty image folder would pass the loop without checking anything.
    EXPECT_GT(drawn, 0);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        // Lowering the extension first means that "Photo.PNG" is found as well.
        std::string ext = pack::LowerAscii(entry.path().extension().string());
        EXPECT_TRUE(ext != ".png" && ext != ".jpg" && ext != ".jpeg") << entry.path() << " is a picture without a source";
    }
}

}  // namespace
