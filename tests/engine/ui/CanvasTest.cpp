/*
 * Checks how a screen size in pixels becomes a canvas scale, and how that scale carries on into
 * point conversion, widget rectangles, anchored layout and nested canvases. The tests start from
 * the fixture's root canvas, change the screen, the scaler or a widget's fields, and read the
 * result straight away. No frame is ticked in between, so sizes and positions have to follow the
 * current state at the moment they are asked for. The last test covers the JSON form of the scaler
 * and rectangle fields.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class CanvasTest : public test::UiFixture {
protected:
    Canvas* canvasScript() const { return canvas->GetComponent<Canvas>(); }
};

// With the scaler's defaults the scale is screen width / 720, and the canvas is the screen divided
// by that scale. For 1536x2048 that gives 1536 / 720 = 2.1333 and a height of 2048 / 2.1333 = 960.
TEST_F(CanvasTest, ScalerMatchesTheDesignWidthOnEveryScreen) {
    struct Case {
        int w, h;
        float scale, canvasW, canvasH;
    };
    const Case cases[] = {
        {720, 1280, 1.0f, 720, 1280},    // the design itself
        {1080, 1920, 1.5f, 720, 1280},   // same shape, more pixels
        {1080, 2340, 1.5f, 720, 1560},   // taller phone: more canvas height
        {1440, 2560, 2.0f, 720, 1280},
        {360, 640, 0.5f, 720, 1280},
        {1536, 2048, 2.1333333f, 720, 960},  // tablet: less canvas height
        {1440, 1440, 2.0f, 720, 720},
        {720, 2560, 1.0f, 720, 2560},    // twice the design's shape: twice the height
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvasScript()->ScaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvasScript()->CanvasSize().x, c.canvasW, 1e-2);
        EXPECT_NEAR(canvasScript()->CanvasSize().y, c.canvasH, 1e-2);
    }
}

// Expand uses the smaller of the width and height ratios, so neither canvas side drops below the
// design's. For 1536x2048 the ratios are 2.133 and 1.6; taking 1.6 gives 960 x 1280. For 1280x720
// they are 1.78 and 0.5625, and 1280 / 0.5625 = 2275.56.
TEST_F(CanvasTest, AnExpandingScalerAlwaysHoldsTheWholeDesign) {
    canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    struct Case {
        int w, h;
        float canvasW, canvasH;
    };
    const Case cases[] = {
        {1080, 1920, 720, 1280},   // the design's shape
        {1080, 2340, 720, 1560},   // a taller phone: as a width match
        {1536, 2048, 960, 1280},   // a 3:4 tablet: the height kept, wider
        {1000, 1000, 1280, 1280},  // square
        {1280, 720, 2275.56f, 1280},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvasScript()->CanvasSize().x, c.canvasW, 0.05);
        EXPECT_NEAR(canvasScript()->CanvasSize().y, c.canvasH, 0.05);
    }
    // The mode round-trips through the template fields.
    Json fields = canvas->GetComponent<CanvasScaler>()->Serialize();
    // The mode is stored as a quoted name, not a number, so reordering the enum would not change
    // the meaning of stored templates.
    EXPECT_EQ(JsonText(JsonGet(fields, "screenMatchMode")), "\"Expand\"");
    CanvasScaler copy;
    copy.Deserialize(fields);
    EXPECT_EQ(copy.screenMatchMode, CanvasScaler::ScreenMatchMode::Expand);
}

TEST_F(CanvasTest, MatchingHeightOrConstantPixels) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(scaler->ScaleFactorFor(1080, 2340), 2340.0f / 1280.0f, 1e-4);
    // sqrt(1.5 * 1.828) is about 1.656, while the arithmetic mean would be 1.664; the tolerance of
    // 1e-4 tells the two apart.
    scaler->matchWidthOrHeight = 0.5f;  // the geometric mean of both
    EXPECT_NEAR(scaler->ScaleFactorFor(1080, 2340), std::sqrt(1.5f * 2340.0f / 1280.0f), 1e-4);
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2.0f;
    // In this mode the screen size passed in has no effect on the result.
    EXPECT_EQ(scaler->ScaleFactorFor(1080, 2340), 2.0f);
    // Degenerate sizes never divide by zero.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    EXPECT_EQ(scaler->ScaleFactorFor(0, 0), 1.0f);
    // One zero side of the reference is enough for the fallback to 1, even though the height ratio
    // alone would be 1920 / 1280 = 1.5.
    scaler->referenceResolution = {0, 1280};
    EXPECT_EQ(scaler->ScaleFactorFor(1080, 1920), 1.0f);
    // Without a scaler one unit is one pixel.
    canvas->GetComponent<CanvasScaler>()->Destroy();
    EXPECT_EQ(canvasScript()->ScaleFactor(), 1.0f);
}

TEST_F(CanvasTest, ScreenPixelsAndCanvasUnits) {
    Screen::SetSize(1080, 2340);  // scale 1.5, canvas 720 x 1560
    Canvas* c = canvasScript();
    // The canvas origin is the middle of the screen, while pixels count from a corner: pixel (0,
    // 0) is (-540 / 1.5, -1170 / 1.5) = (-360, -780).
    EXPECT_TRUE(Approximately(c->ScreenToCanvas({540, 1170}), Vector2(0, 0)));
    EXPECT_TRUE(Approximately(c->ScreenToCanvas({0, 0}), Vector2(-360, -780)));
    EXPECT_TRUE(Approximately(c->CanvasToScreen({360, 780}), Vector2(1080, 2340)));
    // The canvas node's own placement does not move the screen.
    canvas->SetLocalPosition({500, 500, 0});
    canvas->SetLocalScale({2, 2, 2});
    Node* w = Widget("W", canvas, {100, 200}, {50, 50});
    // W's world position includes the canvas node's offset and scale, (500 + 2 * 100, 500 + 2 *
    // 200) = (700, 900). The conversion has to undo both, leaving (100, 200) canvas units, or 150
    // and 300 pixels from the centre.
    EXPECT_TRUE(Approximately(c->WorldToScreen(w->Position()), Vector2(540 + 150, 1170 + 300)));
    EXPECT_TRUE(Approximately(c->ScreenToWorld({540 + 150, 1170 + 300}), w->Position(), 1e-3f));
}

TEST_F(CanvasTest, WidgetRectanglesOnTheScreen) {
    Screen::SetSize(1080, 1920);  // scale 1.5
    Node* panel = Widget("Panel", canvas, {0, 0}, {400, 600});
    Node* btn = Widget("Btn", panel, {100, -200}, {100, 40});
    const Rect r = btn->GetComponent<RectTransform>()->ScreenRect();
    // The rectangle starts at its lowest x and y: the button's centre (100, -200) less half of 100
    // x 40 is (50, -220) in canvas units, which is pixel (615, 630).
    EXPECT_NEAR(r.x, 540 + 1.5f * 50, 1e-3);
    EXPECT_NEAR(r.y, 960 + 1.5f * -220, 1e-3);
    EXPECT_NEAR(r.width, 150, 1e-3);
    EXPECT_NEAR(r.height, 60, 1e-3);
    // Scaling a parent scales what is drawn below it.
    panel->SetLocalScale({0.5f, 0.5f, 1});
    // 100 units * 0.5 from the panel * 1.5 from the screen = 75 pixels.
    EXPECT_NEAR(btn->GetComponent<RectTransform>()->ScreenRect().width, 75, 1e-3);
    // A node in no canvas is nowhere on the screen.
    Node* loose = Node::Create("Loose");
    loose->AddComponent<RectTransform>();
    EXPECT_EQ(loose->GetComponent<RectTransform>()->ScreenRect(), Rect());
}

TEST_F(CanvasTest, PivotAnchorsAndStretching) {
    Node* panel = Widget("Panel", canvas, {0, 0}, {400, 600});
    auto* rt = Widget("Bar", panel, {0, 0}, {0, 100})->GetComponent<RectTransform>();
    // Stretched across the width of its parent, 100 high, pinned to the top.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    // Set after the anchors and pivot, because the offset is measured from the anchor point to the
    // pivot. Here that point is the middle of the panel's top edge, 600 / 2 = 300 above its
    // centre.
    rt->SetAnchoredPosition({0, 0});
    // Size is the anchor span times the parent's size, plus sizeDelta: 400 * 1 + 0 wide and 600 *
    // 0 + 100 high.
    EXPECT_EQ(rt->size(), Vector2(400, 100));
    // rect() is relative to the pivot. With the pivot at the top middle, the rectangle reaches 200
    // to either side and 100 down.
    EXPECT_EQ(rt->rect(), Rect(-200, -100, 400, 100));
    EXPECT_TRUE(Approximately(rt->node()->LocalPosition(), Vector3(0, 300, 0)));
    EXPECT_TRUE(Approximately(rt->anchoredPosition(), Vector2(0, 0)));
    rt->SetAnchoredPosition({0, -20});
    EXPECT_TRUE(Approximately(rt->node()->LocalPosition(), Vector3(0, 280, 0)));
    // The stretched size follows the parent; SetSize keeps the anchors.
    panel->GetComponent<RectTransform>()->sizeDelta = {500, 600};
    EXPECT_EQ(rt->size().x, 500);
    rt->SetSize({450, 80});
    // On a stretched axis sizeDelta holds the difference from the parent, 450 - 500 = -50; on the
    // unstretched one it is the size itself.
    EXPECT_EQ(rt->sizeDelta, Vector2(-50, 80));
    // A child of the root canvas stretched over it fills the screen.
    auto* full = Widget("Full", canvas, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    full->anchorMin = {0, 0};
    full->anchorMax = {1, 1};
    Screen::SetSize(1080, 2340);
    EXPECT_TRUE(Approximately(full->size(), Vector2(720, 1560), 1e-2f));
}

TEST_F(CanvasTest, PlainNodesBetweenRectanglesPassTheSizeOn) {
    Node* group = Node::Create("GUIParent", canvas);  // no rectangle of its own
    auto* rt = Widget("Screen", group, {0, 0}, {0, 0})->GetComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // With sizeDelta at zero the whole size comes from the anchors, so it would be 0 x 0 if the
    // plain group counted as an empty parent.
    EXPECT_EQ(rt->size(), Vector2(720, 1280));
}

// A canvas below another one neither takes over its node's rectangle nor joins the list of root
// canvases.
TEST_F(CanvasTest, NestedCanvasIsPartOfTheOuterOne) {
    Node* screen = Widget("Screen", canvas, {0, 100}, {720, 1280});
    auto* inner = screen->AddComponent<Canvas>();
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(inner->RootCanvas(), canvasScript());
    EXPECT_EQ(screen->GetComponent<RectTransform>()->size(), Vector2(720, 1280));
    EXPECT_EQ(UI::RootCanvases().size(), 1u);
}

TEST_F(CanvasTest, TemplateFieldsRoundTrip) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->Deserialize(JsonValue::Parse(
        R"({"uiScaleMode":"ScaleWithScreenSize","referenceResolution":[1080,1920],"matchWidthOrHeight":1})"));
    EXPECT_EQ(scaler->referenceResolution, Vector2(1080, 1920));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);
    CanvasScaler copy;
    copy.Deserialize(scaler->Serialize());
    // Comparing the dumped text covers all the written fields at once, including ones this test
    // does not name.
    EXPECT_EQ(copy.Serialize()->Dump(), scaler->Serialize()->Dump());

    // This rectangle sits on no node, so the anchored position read back below has to come from
    // the component itself.
    RectTransform rt;
    rt.Deserialize(JsonValue::Parse(R"({"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[-20,100.5],"anchoredPosition":[3,4]})"));
    EXPECT_EQ(rt.anchorMin, Vector2(0, 1));
    EXPECT_EQ(rt.sizeDelta, Vector2(-20, 100.5f));
    EXPECT_EQ(rt.anchoredPosition(), Vector2(3, 4));
    EXPECT_EQ(rt.Serialize()->Dump(),
              R"({"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"sizeDelta":[-20,100.5],"anchoredPosition":[3,4]})");
    // Wrong kinds of values leave the defaults.
    RectTransform bad;
    // A pair with one bad element is refused as a whole: anchorMin keeps 0.5 for x too, although
    // the 0 given for it is a valid number.
    bad.Deserialize(JsonValue::Parse(R"({"pivot":[1],"sizeDelta":"big","anchorMin":[0,"x"],"anchoredPosition":7})"));
    EXPECT_EQ(bad.pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(bad.sizeDelta, Vector2(100, 100));
    EXPECT_EQ(bad.anchorMin, Vector2(0.5f, 0.5f));
    // A refused position stays unset and is left out of the output, rather than being written as
    // zero.
    EXPECT_FALSE(bad.Serialize()->Has("anchoredPosition"));
}

}  // namespace
