// The asset loaders: where each kind of asset is looked for, how it arrives,
// and what a failed fetch does.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "framework/ResourceManager.h"
#include "tests/framework/StartupFixture.h"

namespace {



// Runs the loaders of ResourceManager against real files below a temporary assets folder,
// addressed by file URLs. A test writes its files, asks for an asset with a callback that records
// what arrives, and then calls Step to let frames pass, since results come in later frames. SetUp
// makes the loader first and then starts ResourceManager; the last test shows that pending loads
// depend on the loader's node. Failures differ by kind: a missing archive never calls back, while
// a missing texture or sound calls back with null.
class AssetLoadTest : public StartupFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the lines below use what it provides, MakeLoader()
        // and the assets folder.
        StartupFixture::SetUp();
        loader = MakeLoader();
        SC::InitClass<ResourceManager>();
        resources = SC::GetC<ResourceManager>();
        // The loaders build their URLs on this same prefix, so tests can compare whole URLs and
        // not only their ends.
        base = "file://" + assets;
    }
    GameManager* loader = nullptr;
    ResourceManager* resources = nullptr;
    std::string base;
};

TEST_F(AssetLoadTest, AssetUrls) {
    struct Row {
        std::string path, url;
    };
    // An archive URL drops the leading "Assets" or "Assets/StreamingAssets" folder, turns to lower
    // case and swaps the extension for ".bundle". Backslashes behind the prefix stay:
    // "Assets\StreamingAssets\Prefab\Tip.prefab" becomes "/prefab\tip.bundle".
    for (const Row& r : {
             // The game screen's template as the screen manager asks for it.
             Row{"Sources/Prefab/GUI/VandrelGameGUI.prefab", "/sources/prefab/gui/vandrelgamegui.bundle"},
             // The whole streaming-assets prefix goes, not only "Assets\".
             Row{"Assets\\StreamingAssets\\Prefab\\Tip.prefab", "/prefab\\tip.bundle"},
             Row{"Assets/StreamingAssets/A.prefab", "/a.bundle"},
             Row{"Assets/Sources/Prefab/GameElement/Map.prefab", "/sources/prefab/gameelement/map.bundle"},
             Row{"Assets\\X.prefab", "/x.bundle"},
         })
        EXPECT_EQ(ResourceManager::AssetBundleURL(r.path).value_or(""), base + r.url) << r.path;
    // An atlas gets "atlas" added to its file name, and its path from "Prefab" onwards is written
    // with backslashes in lower case below "/sources/prefab/". The value_or("") turns a missing
    // URL into a failed comparison instead of an exception.
    EXPECT_EQ(ResourceManager::AtlasURL("Assets/Sources/Prefab/Atlas/Common.spriteatlas").value_or(""),
              base + "/sources/prefab/prefab\\atlas\\commonatlas.bundle");
    // Textures keep their case and extension; only the "Assets\" prefix goes, and the rest is put
    // below "/Image/".
    EXPECT_EQ(ResourceManager::TextureURL("Assets\\Sources\\Image\\bg.png").value_or(""),
              base + "/Image/Sources\\Image\\bg.png");
}

TEST_F(AssetLoadTest, ATemplateArrivesFromItsArchive) {
    // The file name is in lower case because the URL is, and on a case-sensitive file system
    // "VandrelGameGUI.bundle" would not be found.
    WriteRaw("sources/prefab/gui/vandrelgamegui.bundle",
             R"({"name":"VandrelGameGUI","children":[{"name":"Btn"}]})");
    // Collecting the results in a list, not a flag, also catches a callback that runs twice.
    std::vector<eng::Template> got;
    resources->LoadAssetBundle("Sources/Prefab/GUI/VandrelGameGUI.prefab",
                               TemplateAction::From([&](const eng::Template& t) { got.push_back(t); }));
    EXPECT_TRUE(got.empty());  // never within the call
    Step(3);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0].Name(), "VandrelGameGUI");
}

TEST_F(AssetLoadTest, AnArchiveWithoutItsTemplateHandsBackNone) {
    // The archive can be read, but its template is called "Other" where the path asks for "A". The
    // callback still runs, with an invalid template, so callers have to test Valid() before using
    // what they get.
    WriteRaw("sources/prefab/gui/a.bundle", R"({"name":"Other"})");
    std::vector<bool> got;
    resources->LoadAssetBundle("Sources/Prefab/GUI/A.prefab",
                               TemplateAction::From([&](const eng::Template& t) { got.push_back(t.Valid()); }));
    Step(3);
    // One false entry means exactly one call, with nothing usable in it.
    EXPECT_EQ(got, std::vector<bool>{false});
}

TEST_F(AssetLoadTest, AMissingOrDamagedArchiveIsLoggedAndNeverCalledBack) {
    WriteRaw("sources/prefab/gui/broken.bundle", "{not json");
    // "Missing" has no file at all, while "Broken" finds the file written above, whose JSON cannot
    // be parsed. Both must end the same way.
    for (const char* name : {"Missing", "Broken"}) {
        SCOPED_TRACE(name);
        // A capture for each round keeps the messages of the first name from satisfying the checks
        // for the second.
        eng::LogCapture log;
        bool called = false;
        std::string path = std::string("Sources/Prefab/GUI/") + name + ".prefab";
        resources->LoadAssetBundle(path, TemplateAction::From([&](const eng::Template&) { called = true; }));
        Step(3);
        EXPECT_FALSE(called);
        EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadAssetBundle Fail!" + *ResourceManager::AssetBundleURL(path)))
            << ::testing::PrintToString(log.Texts());
        EXPECT_FALSE(log.Texts(eng::LogLevel::Warning).empty());  // the fetch's own line
    }
}

TEST_F(AssetLoadTest, InsideTheEditorTemplatesAtlasesAndTexturesAreNotLoaded) {
    // The template and the texture do exist on disk, so their absence below comes from the
    // platform and not from a failed fetch.
    WriteRaw("sources/prefab/gui/a.bundle", R"({"name":"A"})");
    WriteRaw("Image/a.png", PngBytes(4, 4));
    for (auto platform : {eng::Platform::WindowsEditor, eng::Platform::OSXEditor}) {
        eng::AppInfo::SetPlatform(platform);
        int calls = 0;
        resources->LoadAssetBundle("Sources/Prefab/GUI/A.prefab",
                                   TemplateAction::From([&](const eng::Template&) { ++calls; }));
        resources->LoadAtlas("Assets/Sources/Prefab/A.spriteatlas",
                             AtlasAction::From([&](eng::SpriteAtlasPtr) { ++calls; }));
        resources->LoadTexture("a.png", TextureAction::From([&](eng::TexturePtr) { ++calls; }));
        // Checked before any frame passes: no fetch was even started, so the zero calls below are
        // not just a matter of waiting too briefly.
        EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
        Step(3);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(AssetLoadTest, AnAtlasPathOfTheWrongKindIsAnError) {
    // The editor is included because a wrong extension is reported there too, although a correct
    // atlas path is silently ignored in the editor.
    for (auto platform : {eng::Platform::LinuxPlayer, eng::Platform::WindowsEditor}) {
        eng::AppInfo::SetPlatform(platform);
        eng::LogCapture log;
        bool called = false;
        resources->LoadAtlas("Assets/Sources/Prefab/Atlas/Common.png",
                             AtlasAction::From([&](eng::SpriteAtlasPtr) { called = true; }));
        Step(3);
        EXPECT_FALSE(called);
        EXPECT_TRUE(log.Has(eng::LogLevel::Error, "LoadAtlas Path ErrorAssets/Sources/Prefab/Atlas/Common.png"));
    }
}

TEST_F(AssetLoadTest, AnAtlasArrivesFromTheAtlasComponentOfItsArchive) {
    // The URL for this atlas ends in "prefab\atlas\commonatlas.bundle", yet it has to reach this
    // file in nested folders, so the fetch must treat backslashes as separators.
    WriteRaw("sources/prefab/prefab/atlas/commonatlas.bundle", R"({"name":"CommonAtlas","components":[
        {"type":"AtlasComponent","spriteAtlas":{"name":"Common","texture":{"name":"Common","width":64,"height":64},
         "sprites":[{"name":"Star","rect":[0,0,32,32]},{"name":"Gold","rect":[32,0,32,32]}]}}]})");
    std::vector<eng::SpriteAtlasPtr> got;
    resources->LoadAtlas("Assets/Sources/Prefab/Atlas/Common.spriteatlas",
                         AtlasAction::From([&](eng::SpriteAtlasPtr atlas) { got.push_back(atlas); }));
    Step(3);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_TRUE(got[0]);
    EXPECT_NE(got[0]->GetSprite("Gold"), nullptr);
    // An unknown sprite name gives null, which callers have to expect.
    EXPECT_EQ(got[0]->GetSprite("Moon"), nullptr);

    // A missing atlas archive never calls back.
    bool called = false;
    resources->LoadAtlas("Assets/Sources/Prefab/Atlas/None.spriteatlas",
                         AtlasAction::From([&](eng::SpriteAtlasPtr) { called = true; }));
    Step(3);
    EXPECT_FALSE(called);
}

TEST_F(AssetLoadTest, ATextureArrivesOrNoneIsHandedOn) {
    // Width and height differ so that swapping them would be noticed.
    WriteRaw("Image/Sources/Image/bg.png", PngBytes(12, 34));
    std::vector<eng::TexturePtr> got;
    auto record = TextureAction::From([&](eng::TexturePtr t) { got.push_back(t); });
    eng::LogCapture log;
    resources->LoadTexture("Assets\\Sources\\Image\\bg.png", record);
    resources->LoadTexture("Assets\\Sources\\Image\\none.png", record);
    std::string url = base + "/Image/Sources\\Image\\bg.png";
    // These two checks stand before Step on purpose: the path and the URL are logged within the
    // call, before any result is known.
    EXPECT_TRUE(log.Has("Assets\\Sources\\Image\\bg.png"));
    EXPECT_TRUE(log.Has(url));
    Step(3);
    // The missing texture calls back as well, with null, and the results arrive here in the order
    // of the requests.
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0]->width, 12);
    EXPECT_EQ(got[0]->height, 34);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_TRUE(log.Has("LoadAssetTextureBase " + url));
}

TEST_F(AssetLoadTest, ASoundClipArrivesOrNoneIsHandedOn) {
    WriteRaw("Sources/Sound/Jump.mp3", Mp3Bytes());
    WriteRaw("Sources/Sound/Bad.mp3", "not audio");
    std::vector<eng::AudioClipPtr> got;
    auto record = ClipAction::From([&](eng::AudioClipPtr c) { got.push_back(c); });
    // LoadClip takes a complete URL, unlike the other loaders, which build theirs from an asset
    // path.
    resources->LoadClip(base + "/Sources/Sound/Jump.mp3", record);
    resources->LoadClip(base + "/Sources/Sound/None.mp3", record);
    resources->LoadClip(base + "/Sources/Sound/Bad.mp3", record);
    Step(3);
    ASSERT_EQ(got.size(), 3u);
    ASSERT_TRUE(got[0]);
    // An MP3 frame of this kind holds 1152 samples, so ten frames at 44100 samples a second last
    // 11520 / 44100, about 0.261 seconds.
    EXPECT_NEAR(got[0]->length, 10 * 1152 / 44100.0, 1e-3);
    EXPECT_EQ(got[1], nullptr);
    // A file that is no audio ends like a missing one, with a null clip. A damaged template
    // archive, by contrast, makes no call.
    EXPECT_EQ(got[2], nullptr);
}

TEST_F(AssetLoadTest, GetAllFilesListsFilesBeforeTheFoldersBelow) {
    std::string dir = root + "/tree";
    for (const char* f : {"b.prefab", "a/x.prefab", "a/deep/y.prefab", "c.txt"}) eng::Files::Write(dir + "/" + f, "");
    std::vector<std::string> paths{"kept"};
    resources->GetAllFiles(dir, paths);
    // The new paths go behind "kept", so the list is extended and not replaced. Both files of the
    // top folder precede "a/x.prefab" although "a" sorts before them, and "c.txt" shows that there
    // is no filter by extension.
    EXPECT_EQ(paths, (std::vector<std::string>{"kept", dir + "/b.prefab", dir + "/c.txt", dir + "/a/x.prefab",
                                               dir + "/a/deep/y.prefab"}));
    // A folder that does not exist adds nothing and leaves the list as it was.
    resources->GetAllFiles(root + "/none", paths);
    EXPECT_EQ(paths.size(), 5u);
}

TEST_F(AssetLoadTest, GetAllFilesFollowsLinksButNotBackUpTheTree) {
    std::string dir = root + "/tree";
    eng::Files::Write(dir + "/a/x.prefab", "");
    eng::Files::Write(root + "/shared/s.prefab", "");
    std::filesystem::create_directory_symlink(dir, dir + "/a/loop");  // back up to the top
    // These two links lead to the same folder, but neither leads to a folder above itself. A guard
    // that remembered every folder already seen would lose "two/s.prefab"; it may only refuse
    // folders that the current path is already inside.
    std::filesystem::create_directory_symlink(root + "/shared", dir + "/a/one");
    std::filesystem::create_directory_symlink(root + "/shared", dir + "/two");
    std::vector<std::string> paths;
    resources->GetAllFiles(dir, paths);
    // Both links to the shared folder are listed; the loop is not followed.
    EXPECT_EQ(paths, (std::vector<std::string>{dir + "/a/x.prefab", dir + "/a/one/s.prefab", dir + "/two/s.prefab"}));
}

TEST_F(AssetLoadTest, TheAtlasRequestHandlerFollowsTheNodeAndNeverCallsBack) {
    EXPECT_TRUE(loader->atlasRequestSubscribed);
    bool called = false;
    loader->RequestAtlas("Common", AtlasAction::From([&](eng::SpriteAtlasPtr) { called = true; }));
    Step(2);
    EXPECT_FALSE(called);
    // The subscription follows the active state of the node: switching it off unsubscribes and
    // switching it on subscribes again.
    loader->node()->SetActive(false);
    EXPECT_FALSE(loader->atlasRequestSubscribed);
    loader->node()->SetActive(true);
    EXPECT_TRUE(loader->atlasRequestSubscribed);
}

// A fetch whose loader node is destroyed before it completes hands nothing on.
TEST_F(AssetLoadTest, ALoadOutlivingItsLoaderIsDropped) {
    WriteRaw("sources/prefab/gui/a.bundle", R"({"name":"A"})");
    bool called = false;
    resources->LoadAssetBundle("Sources/Prefab/GUI/A.prefab",
                               TemplateAction::From([&](const eng::Template&) { called = true; }));
    // No frame has passed since the request, so the node goes away while the load is still
    // pending.
    eng::Scene::Destroy(loader->node());
    // Cleared before the frames run, so that nothing reaches the destroyed loader through SC.
    SC::GameManager = nullptr;
    // Five frames are more than the three in which the same kind of load completes in the tests
    // above, so a late callback would show.
    Step(5);
    EXPECT_FALSE(called);
}

}  // namespace
