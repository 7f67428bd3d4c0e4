// The text, image and button widgets: messages and watched values, the
// language switch, leaving the services when destroyed, the button lock.
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/io/Vibration.h"
#include "engine/ui/Sprite.h"
#include "framework/BindPropManager.h"
#include "framework/EntityManager.h"
#include "framework/ImageManager.h"
#include "framework/RoleData.h"
#include "framework/TimerManager.h"
#include "screens/MyButton.h"
#include "screens/MyImage.h"
#include "screens/MyText.h"
#include "screens/SoundManager.h"
#include "tests/screens/LanguageFixture.h"

namespace {

// Runs the text, image and button widgets against the services in the SC registry, and checks both
// what a widget shows and which service lists it sits in. SetUp adds its services to those of
// LanguageFixture, writes message files for two languages and loads English. A test then builds a
// widget on an inactive node, fills its fields and activates the node, which registers the widget
// and gives it its first text. Later changes reach the widget through role values, entity
// properties or a language switch. ButtonTest puts a sound service and a listening button on top.
class WidgetsTest : public LanguageFixture {
protected:
    void SetUp() override {
        LanguageFixture::SetUp();
        SC::InitClass<TimerManager>();
        SC::InitClass<ImageManager>();
        SC::InitClass<BindPropManager>();
        SC::InitClass<EntityManager>();
        SC::InitClass<RoleData>();
        // Two entries share the ID "Gold", so the tests can tell which one a lookup takes.
        WriteAka("Config/Language/English/MessageConfig.aka",
                 R"({"all":[{"ID":"Hello","Language":"Hi"},{"ID":"Gold","Language":"Gold: {0}"},
                    {"ID":"Gold","Language":"second"}]})");
        // Loaded only when a test switches to Chinese. It has the same IDs, so every text has a
        // counterpart to change into.
        WriteAka("Config/Language/Chinese/MessageConfig.aka",
                 R"({"all":[{"ID":"Hello","Language":"你好"},{"ID":"Gold","Language":"金币：{0}"}]})");
        // The first load of a language takes some frames, so the fixture steps past it. Widgets
        // created afterwards find their messages at once.
        languages->ChangeLanguage(Language::English, true);
        Step(3);
        // Widgets that were given no entity follow this one, so a property set on it reaches them.
        role = SC::GetC<RoleData>()->entity;
    }
    void TearDown() override {
        // The button lock is static and outlives the fixture. Left on, it would swallow the clicks
        // of the next test.
        SC::Btn_Interactable = false;
        eng::Vibration::Reset();
        StartupFixture::TearDown();
    }

    // Returns a widget that is already live: its text can be read without stepping a frame. The
    // node owns it, so the pointer is good only until that node is destroyed and freed.
    MyText* Text(const std::string& textID, const std::string& property = "",
                 PropType type = PropType::Temporary, const std::string& dflt = "") {
        eng::Node* node = eng::Node::Create("Text");
        // Activation is what makes the widget read its fields. On an active node it would start
        // before textID and property are set.
        node->SetActive(false);
        auto* text = node->AddComponent<MyText>();
        text->textID = textID;
        text->property = property;
        text->propType = type;
        text->defaultValue = dflt;
        node->SetActive(true);
        return text;
    }
    // The number of callbacks waiting on one property of the role. It uses find at both levels,
    // because indexing would insert empty entries into the table under test.
    std::size_t Bound(const std::string& prop) {
        auto& byId = SC::GetC<BindPropManager>()->customCallbackTable;
        auto found = byId.find(role->ID);
        if (found == byId.end()) return 0;
        auto byName = found->second.find(prop);
        return byName == found->second.end() ? 0 : byName->second.size();
    }

    Entity* role = nullptr;
};

TEST_F(WidgetsTest, APlainMessageShowsTheFirstEntryOfItsID) {
    EXPECT_EQ(Text("Hello")->text, "Hi");
    // An unknown ID gives an empty text, not the ID itself.
    EXPECT_EQ(Text("Missing")->text, "");
    EXPECT_EQ(Text("Gold")->text, "Gold: {0}");  // the first entry wins; no value given
}

TEST_F(WidgetsTest, AWatchedValueIsFormattedThroughItsMessageAndFollowsChanges) {
    auto* entities = SC::GetC<EntityManager>();
    MyText* gold = Text("Gold", "Gold", PropType::Temporary, "0");
    EXPECT_EQ(gold->text, "Gold: 0");  // the default, as written
    // A Temporary property is fed by the entity's custom properties, and the text follows within
    // the call, with no frame between.
    entities->SetCustomProp(role, "Gold", eng::JsonValue::Int(120));
    EXPECT_EQ(gold->text, "Gold: 120");
    entities->SetCustomProp(role, "Gold", eng::JsonValue::String("many"));
    EXPECT_EQ(gold->text, "Gold: \"many\"");  // a text value in its quotes

    // Without a textID the value is shown bare. This widget is created after the change and still
    // starts with the current value.
    MyText* bare = Text("", "Gold");
    EXPECT_EQ(bare->text, "\"many\"");

    // A Forever property is fed by SetRoleData instead. With no value and no default, {0} is
    // replaced by nothing, whereas a widget without a property keeps the {0}.
    MyText* level = Text("Gold", "Level", PropType::Forever);
    EXPECT_EQ(level->text, "Gold: ");
    SC::GetC<RoleData>()->SetRoleData("Level", 7);
    EXPECT_EQ(level->text, "Gold: 7");
}

TEST_F(WidgetsTest, SwitchingTheLanguageReTextsEveryLiveWidget) {
    MyText* hello = Text("Hello");
    MyText* gold = Text("Gold", "Gold", PropType::Temporary, "5");
    MyText* gone = Text("Hello");
    // A widget destroyed before the switch must not be counted or re-texted, so only hello and
    // gold remain in the list.
    gone->node()->Destroy();
    Step(1);  // freed
    languages->AddLabel(hello);  // a second registration keeps one entry
    EXPECT_EQ(languages->myLabelArray.size(), 2u);
    languages->ChangeLanguage(Language::Chinese);
    // Chinese has not been loaded yet, so the new texts need frames to arrive.
    Step(3);
    EXPECT_EQ(hello->text, "你好");
    // The value survives the switch: the default 5 is put into the new language's message.
    EXPECT_EQ(gold->text, "金币：5");
    languages->ChangeLanguage(Language::English);
    EXPECT_EQ(hello->text, "Hi");  // loaded before: at once
}

TEST_F(WidgetsTest, ADestroyedTextLeavesTheLanguageServiceAndItsValueBinding) {
    MyText* gold = Text("Gold", "Gold");
    EXPECT_EQ(Bound("Gold"), 1u);
    EXPECT_EQ(languages->myLabelArray.size(), 1u);
    gold->node()->Destroy();
    // Both registrations end inside Destroy, before the frame that frees the node.
    EXPECT_EQ(Bound("Gold"), 0u);
    EXPECT_TRUE(languages->myLabelArray.empty());
    Step(1);
    // This call and the next would reach a freed widget if either service still held it. There is
    // nothing to compare; the test passes by getting through.
    SC::GetC<EntityManager>()->SetCustomProp(role, "Gold", eng::JsonValue::Int(3));  // nobody to call
    languages->ChangeLanguage(Language::English, false, true);
}

TEST_F(WidgetsTest, ChangingTheEntityMovesTheBinding) {
    MyText* gold = Text("Gold", "Gold");
    Entity* other = SC::GetC<EntityManager>()->CreateEntity(EntityType::Npc);
    SC::GetC<EntityManager>()->SetCustomProp(other, "Gold", eng::JsonValue::Int(9));
    // Moving takes the callback off the role and shows the new entity's value, 9, at once.
    gold->ChangeEntity(other);
    EXPECT_EQ(gold->entity, other);
    EXPECT_EQ(gold->text, "Gold: 9");
    EXPECT_EQ(Bound("Gold"), 0u);
    // A null entity in between must not keep the widget from taking the next one.
    gold->ChangeEntity(nullptr);
    gold->ChangeEntity(other);
    EXPECT_EQ(gold->entity, other);
}

TEST_F(WidgetsTest, AnImageShowsTheSpriteOfItsFileOrAtlas) {
    WriteRaw("Image/a.png", PngBytes(16, 8));
    // The widgets below name this atlas by its asset path, Assets/Sources/UI/Icons.spriteatlas, so
    // the test also covers the way from that path to the bundle.
    WriteRaw("sources/prefab/ui/iconsatlas.bundle",
             R"({"name":"IconsAtlas","components":[{"type":"AtlasComponent","spriteAtlas":
                {"name":"Icons","texture":{"name":"t","width":64,"height":64},
                 "sprites":[{"name":"star","rect":[0,0,32,32]}]}}]})");
    auto make = [](ImageType type, const std::string& path, const std::string& name) {
        eng::Node* node = eng::Node::Create("Image");
        node->SetActive(false);
        auto* image = node->AddComponent<MyImage>();
        image->type = type;
        // Each image type reads its path from a field of its own.
        if (type == ImageType::Sprite) image->ImagePath = path;
        else image->m_AtlasPath = path;
        image->ImageName = name;
        node->SetActive(true);
        return image;
    };
    MyImage* file = make(ImageType::Sprite, "a.png", "");
    MyImage* atlas = make(ImageType::Atlase, "Assets/Sources/UI/Icons.spriteatlas", "star");
    MyImage* missing = make(ImageType::Atlase, "Assets/Sources/UI/Icons.spriteatlas", "moon");
    // An image registers on activation, before its sprite has arrived and even when the atlas has
    // no sprite of that name.
    EXPECT_EQ(languages->mySpriteArray.size(), 3u);
    Step(3);
    ASSERT_TRUE(file->sprite);
    EXPECT_EQ(file->sprite->rect.size().x, 16);
    ASSERT_TRUE(atlas->sprite);
    EXPECT_EQ(atlas->sprite->name, "star");
    EXPECT_FALSE(missing->sprite);
    atlas->node()->Destroy();
    EXPECT_EQ(languages->mySpriteArray.size(), 2u);
    file->SetPdfPath("Assets/x.spriteatlas");
    EXPECT_EQ(file->GetPdfPath(), "Assets/x.spriteatlas");
}

TEST_F(WidgetsTest, TemplatesSetTheWidgetsFields) {
    SC::GetC<RoleData>()->SetRoleData("Gold", 42);
    // The template key for the image's type is imageSource, not type, which names the component.
    // Icon is inactive, so only its fields matter and a.png need not exist.
    eng::Template tmpl = eng::Template::Parse(R"({"name":"Panel","children":[
        {"name":"Gold","components":[{"type":"MyText","textID":"Gold","property":"Gold","propType":"Forever"}]},
        {"name":"Icon","active":false,"components":[{"type":"MyImage","imageSource":"Sprite","ImagePath":"a.png",
                                                     "m_AtlasPath":"x.spriteatlas","ImageName":"n"}]}]})");
    ASSERT_TRUE(tmpl);
    eng::Node* panel = eng::Instantiate(tmpl);
    ASSERT_NE(panel, nullptr);
    auto* gold = panel->Find("Gold")->GetComponent<MyText>();
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->propType, PropType::Forever);
    EXPECT_EQ(gold->text, "Gold: 42");
    auto* icon = panel->Find("Icon")->GetComponent<MyImage>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->type, ImageType::Sprite);
    EXPECT_EQ(icon->ImagePath, "a.png");
    eng::Node* copy = eng::Instantiate(panel);  // a live copy keeps the fields
    EXPECT_EQ(copy->Find("Icon")->GetComponent<MyImage>()->m_AtlasPath, "x.spriteatlas");
    EXPECT_EQ(copy->Find("Gold")->GetComponent<MyText>()->property, "Gold");
}

// Adds a button with vibration on and a listener that counts clicks, so that each effect of a
// click can be checked apart from the others.
class ButtonTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        SC::InitClass<SoundManager>();
        sounds = SC::GetC<SoundManager>();
        sounds->OnSoundConfig(R"({"SE_Click":[0,"SE_Click.mp3"],"Boom":[0,"Boom.mp3"]})");
        eng::Node* node = eng::Node::Create("Button");
        button = node->AddComponent<MyButton>();
        button->Vibration = true;
        button->onClick.AddListener([this] { ++clicks; });
    }
    // True once the sound has an entry among the last play times. Entries stay, so a test that
    // asks twice has to clear the map in between.
    bool Played(const std::string& name) { return sounds->mLastPlayTimeJson.count(name) > 0; }

    SoundManager* sounds = nullptr;
    MyButton* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, TheLockSwallowsTheClickWhole) {
    // The flag reads the other way round from its name: true locks the buttons.
    SC::Btn_Interactable = true;
    button->OnPointerClick({0, 0});
    EXPECT_FALSE(Played("SE_Click"));
    EXPECT_EQ(eng::Vibration::Count(), 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, AClickPlaysItsSoundVibratesAndRunsTheListeners) {
    button->SoundName = "Boom";
    button->OnPointerClick({0, 0});
    EXPECT_TRUE(Played("Boom"));
    EXPECT_FALSE(Played("SE_Click"));
    EXPECT_EQ(eng::Vibration::Count(), 1);
    EXPECT_EQ(clicks, 1);
    button->Sound = false;
    button->Vibration = false;
    Step(10);  // past the throttle
    // Without this the entry of the first click would make Played("Boom") true again.
    sounds->mLastPlayTimeJson.clear();
    button->OnPointerClick({0, 0});
    EXPECT_FALSE(Played("Boom"));
    EXPECT_EQ(eng::Vibration::Count(), 1);
    // Sound and vibration are extras: with both off the listeners still run.
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ASubmitGoesStraightToTheListeners) {
    SC::Btn_Interactable = true;
    // Submit passes by the lock, the sound and the vibration, which belong to OnPointerClick.
    button->Submit();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Played("SE_Click"));
    EXPECT_EQ(eng::Vibration::Count(), 0);
}

TEST_F(ButtonTest, TemplateFieldsRoundTrip) {
    button->SoundName = "Boom";
    // Sound is on unless set, so false shows that the value was really carried over.
    button->Sound = false;
    eng::Json fields = button->Serialize();
    eng::Node* copy = eng::Node::Create("Copy");
    auto* other = copy->AddComponent<MyButton>();
    other->Deserialize(fields);
    EXPECT_EQ(other->SoundName, "Boom");
    EXPECT_FALSE(other->Sound);
    EXPECT_TRUE(other->Vibration);
}

}  // namespace
