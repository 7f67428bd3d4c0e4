// A listener that is destroyed is dropped from every list that holds its
// callbacks, and a new listener made at the dead one's address is heard
// exactly once: watched properties, frame callbacks and image waiters.
#include <gtest/gtest.h>

#include <new>

#include "framework/BindPropManager.h"
#include "framework/ImageManager.h"
#include "framework/ResourceManager.h"
#include "framework/TimerGroup.h"
#include "tests/framework/StartupFixture.h"

namespace {

struct Listener : eng::Tracked {
    int heard = 0;
    void Heard(Entity*) { ++heard; }
    void Frame(const eng::ParamArray&) { ++heard; }
    void Sprite(eng::SpritePtr sprite) { heard += sprite ? 1 : 0; }
};

// Storage for two listeners that live one after the other at one address.
class SameAddress {
public:
    Listener* MakeFirst() { return new (storage_) Listener; }
    // Ends the first and makes the second where it lived.
    Listener* Replace(Listener* first) {
        first->~Listener();
        return new (storage_) Listener;
    }
    ~SameAddress() { reinterpret_cast<Listener*>(storage_)->~Listener(); }

private:
    alignas(Listener) unsigned char storage_[sizeof(Listener)];
};

TEST(DeadListener, AWatchedPropertyHearsTheNewListenerAtTheDeadOnesAddressOnce) {
    SC::ResetForTests();
    SC::InitClass<BindPropManager>();
    auto* binds = SC::GetC<BindPropManager>();
    Entity e;
    e.ID = 3;
    SameAddress place;
    Listener* first = place.MakeFirst();
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(first, &Listener::Heard), false);
    Listener* second = place.Replace(first);
    binds->BindCustomProp(&e, "Gold", CustomCallBackDelelage::Bind(second, &Listener::Heard), false);
    EXPECT_EQ(binds->customCallbackTable[3]["Gold"].size(), 1u);  // the dead one is gone
    binds->CallBackCustomProp(&e, "Gold");
    EXPECT_EQ(second->heard, 1);

    // An announcement drops a listener that died since it was bound.
    Entity f;
    f.ID = 4;
    Listener other;
    {
        Listener gone;
        binds->BindCustomProp(&f, "Level", CustomCallBackDelelage::Bind(&gone, &Listener::Heard), false);
        binds->BindCustomProp(&f, "Level", CustomCallBackDelelage::Bind(&other, &Listener::Heard), false);
    }
    binds->CallBackCustomProp(&f, "Level");
    EXPECT_EQ(other.heard, 1);
    EXPECT_EQ(binds->customCallbackTable[4]["Level"].size(), 1u);
    SC::ResetForTests();
}

TEST(DeadListener, RemovingAFrameCallbackRemovesTheLiveOneNotItsDeadTwin) {
    TimerCount group;
    SameAddress place;
    Listener* first = place.MakeFirst();
    group.AddFrameCallback(eng::RunActionParam::Bind(first, &Listener::Frame));
    Listener* second = place.Replace(first);
    group.AddFrameCallback(eng::RunActionParam::Bind(second, &Listener::Frame));
    group.RemoveFrameCallback(eng::RunActionParam::Bind(second, &Listener::Frame));
    group.AddTime(0.1f);
    EXPECT_EQ(second->heard, 0);
    EXPECT_TRUE(group.frameCallbackList.empty());

    Listener live;
    {
        Listener gone;
        group.AddFrameCallback(eng::RunActionParam::Bind(&gone, &Listener::Frame));
        group.AddFrameCallback(eng::RunActionParam::Bind(&live, &Listener::Frame));
    }
    group.AddTime(0.1f);
    EXPECT_EQ(live.heard, 1);
    EXPECT_EQ(group.frameCallbackList.size(), 1u);
}

class DeadImageWaiter : public StartupFixture {};

TEST_F(DeadImageWaiter, ANewWidgetAtTheDeadOnesAddressGetsTheSprite) {
    MakeLoader();
    SC::InitClass<ResourceManager>();
    SC::InitClass<ImageManager>();
    auto* images = SC::GetC<ImageManager>();
    WriteRaw("Image/a.png", PngBytes(4, 4));
    SameAddress place;
    Listener* first = place.MakeFirst();
    images->LoadSprite("a.png", SpriteAction::Bind(first, &Listener::Sprite));
    Listener* second = place.Replace(first);
    images->LoadSprite("a.png", SpriteAction::Bind(second, &Listener::Sprite));
    EXPECT_EQ(images->mTextureCallbackDic["a.png"].size(), 1u);
    Step(3);
    EXPECT_EQ(second->heard, 1);
}

}  // namespace
