// The game's answer to the engine's named assets: sprites of the art atlas
// with their images, image paths, textures, sounds, animation clips and
// fonts from the packed data, and "missing" for what is not there.
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"
#include "engine/io/Assets.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/ui/Sprite.h"
#include "framework/GameAssetResolver.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "tests/framework/StartupFixture.h"

namespace {


class GameAssetResolverTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        eng::Assets::Reset();
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ImageManager>();
    }
    void TearDown() override {
        eng::Assets::Reset();
        StartupFixture::TearDown();
    }
    // The art atlas as the packer writes it: a button with a border over
    // its own image, and a sprite whose image was never packed.
    void WriteArtAtlas() {
        WriteRaw("sources/prefab/artatlas.bundle", R"({"name":"Artatlas","components":[{"type":"AtlasComponent",
            "spriteAtlas":{"name":"Art","sprites":[
              {"name":"Button","texture":{"name":"Assets\\Sources\\Art\\UI\\Button.png","width":96,"height":64},
               "pixelsPerUnit":200,"border":[24,16,24,8]},
              {"name":"Lost","texture":{"name":"Assets\\Sources\\Art\\UI\\Lost.png","width":8,"height":8}}]}}]})");
        WriteRaw("Image/Sources/Art/UI/Button.png", PngBytes(96, 64));
    }
    static void Install() { GameAssetResolver::Instance().Install(); }
};

TEST_F(GameAssetResolverTest, SpritesComeFromTheArtAtlasWithTheirImages) {
    WriteArtAtlas();
    WriteRaw("Image/Sources/Image/Loose.png", PngBytes(10, 20));
    // Asked for before the resolver is there: asked again once it is.
    EXPECT_FALSE(eng::Assets::GetSprite("Button"));
    Install();
    EXPECT_FALSE(GameAssetResolver::Instance().AtlasesReady());
    EXPECT_FALSE(eng::Assets::GetSprite("Assets\\Sources\\Image\\Loose.png"));  // waits for the atlas too
    Step(6);
    EXPECT_TRUE(GameAssetResolver::Instance().AtlasesReady());

    eng::SpritePtr button = eng::Assets::GetSprite("Button");
    ASSERT_TRUE(button && button->texture);
    EXPECT_EQ(button->texture->width, 96);
    EXPECT_FALSE(button->texture->data.empty());  // the image's bytes, for the backend to decode
    EXPECT_FLOAT_EQ(button->pixelsPerUnit, 200);
    EXPECT_FLOAT_EQ(button->border[1], 16);
    EXPECT_EQ(button->name, "Button");

    eng::SpritePtr loose = eng::Assets::GetSprite("Assets\\Sources\\Image\\Loose.png");
    ASSERT_TRUE(loose && loose->texture);
    EXPECT_EQ(loose->texture->height, 20);

    // Neither in an atlas nor an image path: missing at once.
    EXPECT_FALSE(eng::Assets::GetSprite("NoSuchIcon"));
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::Sprite, "NoSuchIcon"));
}

TEST_F(GameAssetResolverTest, WithoutTheAtlasOnlyImagePathsResolve) {
    WriteRaw("Image/Sources/Image/Loose.png", PngBytes(4, 4));
    Install();
    EXPECT_FALSE(eng::Assets::GetSprite("Button"));
    EXPECT_FALSE(eng::Assets::GetSprite("Assets\\Sources\\Image\\Loose.png"));
    Step(6);
    EXPECT_TRUE(GameAssetResolver::Instance().AtlasesReady());
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::Sprite, "Button"));
    EXPECT_TRUE(eng::Assets::GetSprite("Assets\\Sources\\Image\\Loose.png"));
}

TEST_F(GameAssetResolverTest, TexturesAndSoundsComeFromTheirFiles) {
    WriteRaw("Image/Sources/Image/Floor.png", PngBytes(64, 32));
    WriteRaw("Sources/Sound/Jump.mp3", Mp3Bytes());
    Install();
    for (const char* name : {"Assets\\Sources\\Image\\Floor.png", "Assets\\Sources\\Image\\None.png"})
        EXPECT_FALSE(eng::Assets::GetTexture(name));
    for (const char* name : {"Jump", "Gone"}) EXPECT_FALSE(eng::Assets::GetAudioClip(name));
    Step(6);
    eng::TexturePtr floor = eng::Assets::GetTexture("Assets\\Sources\\Image\\Floor.png");
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->width, 64);
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::Texture, "Assets\\Sources\\Image\\None.png"));
    eng::AudioClipPtr jump = eng::Assets::GetAudioClip("Jump");
    ASSERT_TRUE(jump);
    EXPECT_GT(jump->length, 0.2f);
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::AudioClip, "Gone"));
}

TEST_F(GameAssetResolverTest, AnimationClipsComeFromTheClipTable) {
    const std::string table =
        R"({"all":{"StarPop":{"tracks":{"scale":[{"t":0,"value":0},{"t":0.3,"value":1,"ease":"OutBack"}]}},"Odd":3}})";
    WriteAka("Config/AnimationClipConfig.aka", table);
    WriteRaw("Config/AnimationClipConfig.json", table);
    Install();
    for (const char* name : {"StarPop", "Odd", "Nothing"}) EXPECT_FALSE(eng::Assets::GetAnimationClip(name));
    Step(6);
    eng::AnimationClipPtr pop = eng::Assets::GetAnimationClip("StarPop");
    ASSERT_TRUE(pop);
    EXPECT_NEAR(pop->Length(), 0.3f, 1e-6f);
    for (const char* name : {"Odd", "Nothing"})
        EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::AnimationClip, name)) << name;
    // Asked for later: answered from the table already read.
    EXPECT_FALSE(eng::Assets::GetAnimationClip("Later"));
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::AnimationClip, "Later"));
}

TEST_F(GameAssetResolverTest, WithoutTheClipTableEveryClipIsMissing) {
    Install();
    EXPECT_FALSE(eng::Assets::GetAnimationClip("StarPop"));
    Step(6);
    EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::AnimationClip, "StarPop"));
}

TEST_F(GameAssetResolverTest, FontsAreTheFilesOfTheirFolderInOrder) {
    WriteRaw("Font/Default/1.ttc", "cjk");
    WriteRaw("Font/Default/0.ttf", "latin");
    WriteRaw("Secret/0.ttf", "not a font folder");
    Install();
    eng::FontPtr font = eng::Assets::GetFont("Default");
    ASSERT_TRUE(font);
    ASSERT_EQ(font->files.size(), 2u);
    EXPECT_EQ(std::string(font->files[0].begin(), font->files[0].end()), "latin");
    EXPECT_EQ(std::string(font->files[1].begin(), font->files[1].end()), "cjk");
    // Only names of folders below Font/: no way out of it.
    for (const char* name : {"Title", "../Secret", "..", "Default/.."}) {
        EXPECT_FALSE(eng::Assets::GetFont(name)) << name;
        EXPECT_TRUE(eng::Assets::IsMissing(eng::AssetKind::Font, name)) << name;
    }
}

}  // namespace
