// The image service: one fetch per image, any number of waiting widgets.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "tests/framework/StartupFixture.h"

namespace {


// Gives each test a freshly registered ImageManager and two images on disk. The classes have to be
// registered with SC before GetC can hand out the pointer.
class ImageManagerTest : public StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        MakeLoader();
        SC::InitClass<ResourceManager>();
        SC::InitClass<ImageManager>();
        images = SC::GetC<ImageManager>();
        // The two sides differ, so a sprite with width and height swapped would show; b.png has
        // another width, so size alone tells the images apart.
        WriteRaw("Image/a.png", PngBytes(40, 20));
        WriteRaw("Image/b.png", PngBytes(8, 8));
    }

    // A widget waiting for a sprite.
    struct Widget : eng::Tracked {
        // Keeps each delivery, not just the last, so a test can tell one call from two.
        std::vector<eng::SpritePtr> sprites;
        void Show(eng::SpritePtr sprite) { sprites.push_back(std::move(sprite)); }
        SpriteAction Callback() { return SpriteAction::Bind(this, &Widget::Show); }
    };

    ImageManager* images = nullptr;
};

TEST_F(ImageManagerTest, ThreeWaitersShareOneFetchAndOneSpriteALateOneGetsItsOwnAtOnce) {
    Widget w1, w2, w3, w4;
    std::vector<std::string> order;
    images->LoadSprite("a.png", w1.Callback());
    // A lambda waits in the same list as the bound methods, hence 4 entries below for three
    // widgets.
    images->LoadSprite("a.png", SpriteAction::From([&](eng::SpritePtr) { order.push_back("lambda"); }));
    images->LoadSprite("a.png", w2.Callback());
    images->LoadSprite("a.png", w3.Callback());
    EXPECT_EQ(eng::Fetch::InFlightCount(), 1u);
    EXPECT_EQ(images->loadPath, std::vector<std::string>{"a.png"});
    EXPECT_EQ(images->mTextureCallbackDic["a.png"].size(), 4u);
    Step(3);
    ASSERT_EQ(w1.sprites.size(), 1u);
    ASSERT_EQ(w2.sprites.size(), 1u);
    ASSERT_EQ(w3.sprites.size(), 1u);
    EXPECT_EQ(w1.sprites[0], w2.sprites[0]);
    EXPECT_EQ(w1.sprites[0], w3.sprites[0]);
    EXPECT_EQ(order.size(), 1u);
    // The waiting list is dropped once it has been served. count() only asks, where [] could add
    // the entry.
    EXPECT_EQ(images->mTextureCallbackDic.count("a.png"), 0u);

    // The sprite covers the whole texture, pivot at its centre.
    const auto& sprite = *w1.sprites[0];
    EXPECT_EQ(sprite.rect.size().x, 40);
    EXPECT_EQ(sprite.rect.size().y, 20);
    EXPECT_FLOAT_EQ(sprite.pivot.x, 0.5f);
    EXPECT_FLOAT_EQ(sprite.pivot.y, 0.5f);

    images->LoadSprite("a.png", w4.Callback());
    ASSERT_EQ(w4.sprites.size(), 1u);  // at once, no fetch
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
    // A stored texture gets a new sprite around it: the waiters of one fetch share a sprite, a
    // later caller shares just the texture.
    EXPECT_NE(w4.sprites[0], w1.sprites[0]);
    EXPECT_EQ(w4.sprites[0]->texture, w1.sprites[0]->texture);
}

// The two Callback() calls build separate actions, so they can only be recognised as the same by
// the object and method they are bound to.
TEST_F(ImageManagerTest, TheSameCallbackTwiceIsCalledOnce) {
    Widget w;
    images->LoadSprite("a.png", w.Callback());
    images->LoadSprite("a.png", w.Callback());
    Step(3);
    EXPECT_EQ(w.sprites.size(), 1u);
}

TEST_F(ImageManagerTest, TwoImagesLoadingTogetherEachReachTheirWaiters) {
    Widget a, b;
    images->LoadSprite("a.png", a.Callback());
    images->LoadSprite("b.png", b.Callback());
    EXPECT_EQ(eng::Fetch::InFlightCount(), 2u);
    Step(3);
    ASSERT_EQ(a.sprites.size(), 1u);
    ASSERT_EQ(b.sprites.size(), 1u);
    EXPECT_EQ(a.sprites[0]->rect.size().x, 40);
    EXPECT_EQ(b.sprites[0]->rect.size().x, 8);
}

TEST_F(ImageManagerTest, AMissingImageIsReportedAndNeverFetchedAgain) {
    Widget w;
    eng::LogCapture log;
    images->LoadSprite("none.png", w.Callback());
    Step(3);
    EXPECT_TRUE(w.sprites.empty());
    EXPECT_TRUE(log.Contains("ImageManager: no texture for none.png"));
    // The failure is remembered, so this request starts no fetch. The first one ended without a
    // call, not with a null sprite.
    images->LoadSprite("none.png", w.Callback());
    EXPECT_EQ(eng::Fetch::InFlightCount(), 0u);
}

TEST_F(ImageManagerTest, AWidgetDestroyedWhileWaitingIsNotCalled) {
    auto w = std::make_unique<Widget>();
    images->LoadSprite("a.png", w->Callback());
    // Has to come before Step, while the fetch is still running. The texture is stored all the
    // same, for later requests.
    w.reset();
    Step(3);  // must not reach the freed widget
    EXPECT_EQ(images->mTextureDic.count("a.png"), 1u);
}

TEST_F(ImageManagerTest, InitDataLoadsImageConfigThenContinues) {
    SC::InitClass<ConfigManager>();
    // With "IsAKA" on, the .aka file written next is the one that gets read.
    SC::GetC<ConfigManager>()->config = eng::JsonValue::Parse(R"({"IsAKA":true})");
    WriteAka("Config/ImageConfig.aka", R"({"all":[{"ID":"1","Path":"a.png"}]})");
    int continued = 0;
    images->InitData(eng::RunAction::From([&] { ++continued; }));
    Step(3);
    EXPECT_EQ(continued, 1);
    ASSERT_NE(images->config, nullptr);
    // The file's root is an object; what is kept is the list under "all".
    EXPECT_TRUE(images->config->IsArray());
    EXPECT_EQ(images->GetImagePath("1", "fallback"), "fallback");
}

}  // namespace
