// Fonts and sprites held by name for lookup, and the atlas an atlas archive
// carries.
#include <gtest/gtest.h>

#include "engine/io/Assets.h"
#include "engine/scene/Scene.h"
#include "screens/AtlasComponent.h"
#include "screens/FontList.h"
#include "screens/SpriteList.h"

namespace {

// Checks that sprite and font lists find their entries by name, whether these were named in JSON
// and provided later through eng::Assets or added directly. The atlas carrier is checked by
// passing its JSON to a second component. Scene and assets are shared between tests, so both are
// emptied before and after each one; a leftover asset "a" would break the check that it is not
// provided yet.
class AssetListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Scene::Reset();
        eng::Assets::Reset();
    }
    void TearDown() override {
        eng::Scene::Reset();
        eng::Assets::Reset();
    }
    static eng::SpritePtr Sprite(const std::string& name) {
        auto sprite = std::make_shared<eng::Sprite>();
        sprite->name = name;
        return sprite;
    }
};

TEST_F(AssetListsTest, SpritesNamedInTheTemplateResolveWhenProvided) {
    auto* list = eng::Node::Create("List")->AddComponent<SpriteList>();
    // The 7 is not a name, yet it keeps its place as an empty entry, so the count is 4 and "b"
    // stays at index 2.
    list->Deserialize(eng::JsonValue::Parse(R"({"spriteList":["a", 7, "b", "a2"]})"));
    EXPECT_EQ(list->iCount(), 4);
    EXPECT_EQ(list->GetSprite("a"), nullptr);  // not provided yet
    EXPECT_TRUE(list->GetAllName().empty());

    auto a = Sprite("a"), b = Sprite("b"), twin = Sprite("a");
    eng::Assets::Provide("a", a);
    eng::Assets::Provide("b", b);
    eng::Assets::Provide("a2", twin);  // an asset whose own name is "a" too
    // Names are resolved at lookup, not in Deserialize, so the list finds sprites provided after
    // it was read. The match is on the sprite's own name: the asset "a2" answers to "a" as well,
    // but comes later in the list.
    EXPECT_EQ(list->GetSprite("a"), a);  // the first of two equal names
    EXPECT_EQ(list->GetSprite(0), a);
    EXPECT_EQ(list->GetSprite(1), nullptr);  // an empty entry
    EXPECT_EQ(list->GetSprite(2), b);
    EXPECT_EQ(list->GetSprite(4), nullptr);
    EXPECT_EQ(list->GetSprite(-1), nullptr);
    EXPECT_EQ(list->GetSprite("c"), nullptr);
    // The empty entry is left out here, so positions in this list do not match the indices
    // GetSprite takes.
    EXPECT_EQ(list->GetAllName(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(list->GetAllNameString(), "a\nb\na\n");

    auto c = Sprite("c");
    list->AddSprite(c);
    // A null sprite is appended too: 4 entries plus 2 make 6, and index 5 gives nothing.
    list->AddSprite(nullptr);
    EXPECT_EQ(list->iCount(), 6);
    EXPECT_EQ(list->GetSprite("c"), c);
    EXPECT_EQ(list->GetSprite(5), nullptr);
    // Empty entries are written out as well, which keeps the indices the same after reading back.
    EXPECT_EQ(list->Serialize()->Get("spriteList")->Size(), 6u);
}

TEST_F(AssetListsTest, FontsByName) {
    auto* list = eng::Node::Create("Fonts")->AddComponent<FontList>();
    list->Deserialize(eng::JsonValue::Parse(R"({"fontList":["Default"]})"));
    eng::Assets::Provide("Default", eng::Font::Create("Default"));
    // An added font needs no entry in eng::Assets; it follows the names that were read.
    list->AddFont(eng::Font::Create("Title"));
    ASSERT_NE(list->GetFont("Title"), nullptr);
    EXPECT_EQ(list->GetFont("Default")->name, "Default");
    EXPECT_EQ(list->GetFont("title"), nullptr);  // exact names only
    EXPECT_EQ(list->GetAllName(), (std::vector<std::string>{"Default", "Title"}));
    EXPECT_EQ(list->GetAllNameString(), "Default\nTitle\n");
}

TEST_F(AssetListsTest, AnAtlasComponentCarriesItsAtlasThroughACopy) {
    eng::Node* node = eng::Node::Create("CommonAtlas");
    auto* carrier = node->AddComponent<AtlasComponent>();
    carrier->Deserialize(eng::JsonValue::Parse(
        R"({"spriteAtlas":{"name":"Common","texture":{"name":"T","width":8,"height":8},
            "sprites":[{"name":"Star","rect":[0,0,4,4]}]}})"));
    ASSERT_TRUE(carrier->spriteAtlas);
    auto* copy = eng::Node::Create("Copy")->AddComponent<AtlasComponent>();
    // The copy gets nothing but the JSON, so finding "Star" in it proves that Serialize writes the
    // sprites along with the atlas.
    copy->Deserialize(carrier->Serialize());
    ASSERT_TRUE(copy->spriteAtlas);
    EXPECT_NE(copy->spriteAtlas->GetSprite("Star"), nullptr);
    copy->Deserialize(eng::JsonValue::Parse(R"({"spriteAtlas":5})"));  // not an atlas: kept
    EXPECT_TRUE(copy->spriteAtlas);
}

}  // namespace
