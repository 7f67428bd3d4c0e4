// Screens are written as node templates: every UI script reads its fields
// from a template and writes them back.
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/audio/Audio.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// The tests look nodes up by these names and paths, such as "Btn/Text", and tap at fixed points,
// so renaming or moving a node here breaks them. Btn covers y -240 to -160 and Level 170 to 230.
// The scrollbar's ends touch both tap points, but it has no graphic and so takes no touches. The
// two colors use the two accepted forms, a hex string and an array with alpha.
constexpr const char* kScreen = R"({
  "name": "TestGUI",
  "layer": 5,
  "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas"}
  ],
  "children": [
    {"name": "Btn", "layer": 5,
     "components": [
       {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -200]},
       {"type": "Image", "color": "#FF8000", "sprite": "BtnBG", "imageType": "Sliced"},
       {"type": "Button", "interactable": true}
     ],
     "children": [
       {"name": "Text", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "开始", "font": "Main", "fontSize": 36, "alignment": "MiddleCenter",
          "fontStyle": "Bold", "color": [1, 1, 1, 0.5], "raycastTarget": false}
       ]}
     ]},
    {"name": "Level", "position": [0, 200, 0],
     "components": [
       {"type": "RectTransform", "sizeDelta": [300, 60]},
       {"type": "Image"},
       {"type": "InputField", "contentType": "IntegerNumber", "characterLimit": 4}
     ],
     "children": [
       {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Placeholder", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level"}]}
     ]},
    {"name": "Scrollbar Vertical",
     "components": [
       {"type": "RectTransform", "sizeDelta": [20, 400]},
       {"type": "Scrollbar", "value": 1, "size": 0.25, "direction": "BottomToTop"}
     ]},
    {"name": "Photo", "components": [
       {"type": "RectTransform"}, {"type": "RawImage", "texture": "Icon", "uvRect": [0, 0, 0.5, 0.5]}]}
  ]
})";

class WidgetTemplateTest : public test::UiFixture {};

// These are the strings that templates give as "type", so renaming a script in the registry breaks
// the screens written with the old name.
TEST_F(WidgetTemplateTest, EveryScriptIsRegisteredByName) {
    // Both link calls come before the first lookup, so the result does not depend on which tests
    // ran earlier.
    UI::LinkComponents();
    Audio::LinkComponents();
    for (const char* name : {"Canvas", "CanvasScaler", "RectTransform", "Image", "RawImage", "Text", "Button",
                             "InputField", "Scrollbar", "ScrollRect", "AudioSource"})
        EXPECT_TRUE(ComponentRegistry::Has(name)) << name;
}

// Follows one template from text to nodes that respond to input: parse, instantiate under the root
// canvas, check the fields that were read, then tap the widgets through the normal input path.
TEST_F(WidgetTemplateTest, ScreenTemplateBuildsWorkingWidgets) {
    std::string error;
    Template t = Template::Parse(kScreen, &error);
    // The checks on parsing and on the new node are ASSERTs because the lines below dereference
    // what they produce; going on after a failure would crash the run instead of reporting the
    // parse error.
    ASSERT_TRUE(t.Valid()) << error;
    Node* screen = Instantiate(t, canvas);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->GetComponent<Canvas>()->IsRootCanvas());
    // The anchors span the parent and sizeDelta is zero, so the screen takes the full canvas size.
    EXPECT_EQ(screen->GetComponent<RectTransform>()->size(), Vector2(720, 1280));

    Node* btn = screen->Find("Btn");
    auto* image = btn->GetComponent<Image>();
    EXPECT_EQ(image->spriteName, "BtnBG");
    EXPECT_EQ(image->imageType, Image::Type::Sliced);
    // The green byte 80 in hex is 128, and 128 / 255 = 0.50196; the tight tolerance tells it from
    // a plain 0.5.
    EXPECT_NEAR(image->color.g, 128.0f / 255, 1e-6);
    // The anchors and pivot are left at their centred defaults and the parent is centred too, so
    // the anchored position equals the local one.
    EXPECT_TRUE(Approximately(btn->LocalPosition(), Vector3(0, -200, 0)));
    auto* label = screen->Find("Btn/Text")->GetComponent<Text>();
    EXPECT_EQ(label->text, "开始");
    EXPECT_EQ(label->fontSize, 36);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_EQ(label->color, Color(1, 1, 1, 0.5f));
    EXPECT_FALSE(label->raycastTarget);
    // The label has no size of its own: its anchors stretch it over the button's 200 x 80.
    EXPECT_EQ(label->GetComponent<RectTransform>()->size(), Vector2(200, 80));

    int clicks = 0;
    btn->GetComponent<Button>()->onClick.AddListener(std::function<void()>([&] { ++clicks; }));
    // The label covers the button but takes no touches, so the tap lands on the button's Image.
    Tap({0, -200});
    EXPECT_EQ(clicks, 1);

    auto* field = screen->Find("Level")->GetComponent<InputField>();
    EXPECT_EQ(field->contentType, InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->characterLimit, 4);
    // Tap plays the press, move and release over three frames, so focus has to outlast the release
    // to be seen here.
    Tap({0, 200});
    EXPECT_TRUE(field->isFocused());

    auto* bar = screen->Find("Scrollbar Vertical")->GetComponent<Scrollbar>();
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_EQ(bar->size(), 0.25f);

    auto* raw = screen->Find("Photo")->GetComponent<RawImage>();
    EXPECT_EQ(raw->textureName, "Icon");
    EXPECT_EQ(raw->uvRect, Rect(0, 0, 0.5f, 0.5f));
}

// Copies a live node rather than the template. The three values changed first differ from the
// template's, so a copy rebuilt from the original text would fail; the fields left alone have to
// come across as well.
TEST_F(WidgetTemplateTest, LiveWidgetsCopyWithTheirFields) {
    Template t = Template::Parse(kScreen);
    Node* screen = Instantiate(t, canvas);
    screen->Find("Btn/Text")->GetComponent<Text>()->text = "Go";
    screen->Find("Scrollbar Vertical")->GetComponent<Scrollbar>()->SetValue(0.5f);
    // "12" fits the field's integer content type and its limit of 4 characters, so it should be
    // stored as given.
    screen->Find("Level")->GetComponent<InputField>()->SetText("12");

    Node* copy = Instantiate(screen, canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Find("Btn/Text")->GetComponent<Text>()->text, "Go");
    EXPECT_EQ(copy->Find("Btn/Text")->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    // 0.5 has an exact float form, so the value can be compared without a tolerance even after
    // passing through the copy.
    EXPECT_EQ(copy->Find("Scrollbar Vertical")->GetComponent<Scrollbar>()->value(), 0.5f);
    EXPECT_EQ(copy->Find("Level")->GetComponent<InputField>()->text(), "12");
    EXPECT_TRUE(Approximately(copy->Find("Btn")->LocalPosition(), Vector3(0, -200, 0)));
    EXPECT_EQ(copy->Find("Btn")->GetComponent<RectTransform>()->sizeDelta, Vector2(200, 80));
    EXPECT_EQ(copy->Find("Btn")->GetComponent<Image>()->spriteName, "BtnBG");

    // Writing the copy out again gives the same template text.
    EXPECT_EQ(Template::FromNode(copy).ToJson()->Get("children")->Dump(),
              Template::FromNode(screen).ToJson()->Get("children")->Dump());
}

}  // namespace
