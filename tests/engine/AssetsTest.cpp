/*
 * Checks how a named asset travels from a request to an answer. A Get call for a name not yet
 * provided returns null and hands the kind and name to the installed AssetResolver, whose answer
 * comes back through Assets::Provide or Assets::Missing, either later from the test body or at
 * once from inside Request. Components such as MeshRenderer and Image reach the same assets by
 * name. Assets is used through static calls alone, so the fixture resets the engine on both sides
 * of a test.
 */
#include "engine/io/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

using namespace eng;

namespace {

// A resolver that records what it was asked and answers when told.
class Loader : public AssetResolver {
public:
    // Keeps order and duplicates, so the size shows a repeated request and back() is the latest
    // one.
    std::vector<std::pair<AssetKind, std::string>> asked;
    // Gives no answer, so a name stays pending until the test itself calls Provide or Missing.
    void Request(AssetKind kind, const std::string& name) override { asked.emplace_back(kind, name); }
};

// Test resolvers are locals of the test bodies, so they are already destroyed when TearDown resets
// the engine.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
    }
    void TearDown() override {
        Engine::Reset();
    }
};

TEST_F(AssetsTest, ANameIsAskedForOnceAndFoundOnceProvided) {
    Loader loader;
    Assets::SetResolver(&loader);
    EXPECT_EQ(Assets::GetSprite("BtnBG"), nullptr);
    // A name still pending is not passed on again: the three Get calls here lead to two requests.
    EXPECT_EQ(Assets::GetSprite("BtnBG"), nullptr);
    EXPECT_EQ(Assets::GetTexture("BtnBG"), nullptr);  // another kind, another asset
    ASSERT_EQ(loader.asked.size(), 2u);
    EXPECT_EQ(loader.asked[0], std::make_pair(AssetKind::Sprite, std::string("BtnBG")));
    // Compared only for having changed, so the test does not fix by how much Provide moves it.
    const auto before = Assets::Generation();
    auto sprite = Sprite::FromTexture(Texture::Create("BtnBG", 4, 4));
    Assets::Provide("BtnBG", sprite);
    EXPECT_NE(Assets::Generation(), before);
    EXPECT_EQ(Assets::GetSprite("BtnBG"), sprite);
    // An empty name gives null without a request, which is why the count below is still 2.
    EXPECT_EQ(Assets::GetSprite(""), nullptr);
    EXPECT_EQ(loader.asked.size(), 2u);
}

TEST_F(AssetsTest, AMissingAssetIsLoggedOnceAndDrawsNothing) {
    Loader loader;
    Assets::SetResolver(&loader);
    // Has to exist before the Missing calls, since it gathers the texts counted below.
    LogCapture log;
    Node::Create("Camera")->AddComponent<Camera>();
    Node* n = Node::Create("Floor");
    n->SetLocalPosition({0, 0, 5});
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->textureName = "Grass";
    Assets::Missing(AssetKind::Texture, "Grass");
    Assets::Missing(AssetKind::Texture, "Grass");
    EXPECT_TRUE(Assets::IsMissing(AssetKind::Texture, "Grass"));
    const auto texts = log.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Assets: no texture \"Grass\""), 1);
    const WorldItem* item = Renderer::Snapshot().FindWorld(n);
    ASSERT_NE(item, nullptr);  // the shape is drawn in its colour
    EXPECT_EQ(item->texture, nullptr);
    // The kind comes from the pointer's type, so a typed null is needed to say which kind is
    // missing.
    Assets::Provide("Nothing", TexturePtr());  // a null asset counts as missing
    EXPECT_TRUE(Assets::IsMissing(AssetKind::Texture, "Nothing"));
}

TEST_F(AssetsTest, TemplateNamesResolveWhenMadeOrWhenTheAssetArrives) {
    Loader loader;
    Assets::SetResolver(&loader);
    auto early = Texture::Create("Wood", 8, 8);
    Assets::Provide("Wood", early);
    Node* a = Instantiate(Template::Parse(R"({"name": "Box", "components": [
        {"type": "MeshRenderer", "texture": "Wood"}]})"));
    EXPECT_EQ(a->GetComponent<MeshRenderer>()->texture, early);  // resolved as it woke

    // The other order: the Image is made while its sprite is unknown, and making it sends the
    // request.
    Node* b = Instantiate(Template::Parse(R"({"name": "Icon", "components": [
        {"type": "RectTransform"}, {"type": "Image", "sprite": "Gold"}]})"));
    auto* img = b->GetComponent<Image>();
    EXPECT_EQ(img->sprite, nullptr);
    // Guards the back() below, which must not be called on an empty vector.
    ASSERT_FALSE(loader.asked.empty());
    EXPECT_EQ(loader.asked.back(), std::make_pair(AssetKind::Sprite, std::string("Gold")));
    auto gold = Sprite::FromTexture(Texture::Create("Gold", 2, 2));
    Assets::Provide("Gold", gold);  // a later frame's load
    // The image was not made again or told of the load; ResolvedSprite finds the sprite by its
    // name.
    EXPECT_EQ(img->ResolvedSprite(), gold);
}

TEST_F(AssetsTest, NamesAskedBeforeAResolverIsInstalledAreAskedThen) {
    EXPECT_EQ(Assets::GetFont("Main"), nullptr);  // no resolver: pending, nothing logged
    EXPECT_FALSE(Assets::IsMissing(AssetKind::Font, "Main"));
    Loader loader;
    Assets::SetResolver(&loader);
    // Installing the resolver passes on the pending name, exactly once.
    ASSERT_EQ(loader.asked.size(), 1u);
    EXPECT_EQ(loader.asked[0], std::make_pair(AssetKind::Font, std::string("Main")));
}

// A resolver that answers at once, from inside the request.
class Immediate : public AssetResolver {
public:
    // Runs while the Get call that led here is still on the stack, so the store is changed in the
    // middle of a lookup.
    void Request(AssetKind kind, const std::string& name) override {
        if (kind == AssetKind::AudioClip) Assets::Provide(name, AudioClip::Create(name, 1.0f));
        else Assets::Missing(kind, name);
    }
};

TEST_F(AssetsTest, AResolverMayAnswerAtOnce) {
    Immediate r;
    Assets::SetResolver(&r);
    // The clip provided during the request is returned by the very call that caused it, not just
    // by the next one.
    auto clip = Assets::GetAudioClip("Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Click");
    EXPECT_EQ(Assets::GetAnimationClip("Pop"), nullptr);
    EXPECT_TRUE(Assets::IsMissing(AssetKind::AnimationClip, "Pop"));
}

}  // namespace
