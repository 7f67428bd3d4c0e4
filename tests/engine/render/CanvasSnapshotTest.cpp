// The canvas part of the render snapshot: quads and text runs in screen
// pixels, fills, slices, clipping and the scroll bar's handle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/text/Fonts.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// Tests place widgets by an offset from their parent's centre and a size in canvas units, take a
// snapshot and compare its items with Px(), which turns an offset from the canvas centre into
// screen pixels.
class CanvasSnapshotTest : public test::UiFixture {
protected:
    // The base fixture is set up first and torn down last, so the renderer and fonts are reset
    // while it stands. Without a font backend text is measured with the fixed test font, whose
    // even character widths the expected numbers below rest on.
    void SetUp() override {
        UiFixture::SetUp();
        Renderer::Reset();
        Fonts::SetBackend(nullptr);
    }
    void TearDown() override {
        Fonts::SetBackend(nullptr);
        Renderer::Reset();
        UiFixture::TearDown();
    }
    // Area of a quad (a triangle when a corner repeats), shoelace formula.
    static float Area(const CanvasItem& q) {
        // The sum is signed by the direction the corners run in, so abs() makes either direction
        // do. A repeated corner adds a zero term, which is why triangles need no case of their
        // own.
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2 p = q.corners[i], n = q.corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        return std::abs(a) / 2;
    }
    // Overlaps count twice. A match with the expected area therefore speaks for pieces without
    // gaps or overlaps only as long as they stay inside the widget.
    static float TotalArea(const std::vector<const CanvasItem*>& items) {
        float a = 0;
        for (const CanvasItem* i : items) a += Area(*i);
        return a;
    }
};

TEST_F(CanvasSnapshotTest, AnImageIsAQuadInScreenPixels) {
    Screen::SetSize(1080, 1920);  // scale 1.5
    Node* w = Widget("Panel", canvas, {100, 200}, {200, 100});
    w->AddComponent<Image>()->color = Color(1, 0, 0, 0.5f);
    const RenderSnapshot& s = Renderer::Snapshot();
    const CanvasItem* q = s.FindCanvas(w);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->kind, CanvasItemKind::Quad);
    // Centre at (540 + 150, 960 + 300), 300 x 150 pixels.
    EXPECT_TRUE(Approximately(q->corners[0], {540, 1185}));
    EXPECT_TRUE(Approximately(q->corners[2], {840, 1335}));
    EXPECT_TRUE(Approximately(q->uvs[0], {0, 0}));
    EXPECT_TRUE(Approximately(q->uvs[2], {1, 1}));
    EXPECT_EQ(q->color, Color(1, 0, 0, 0.5f));
    EXPECT_FALSE(q->clipped);
}

TEST_F(CanvasSnapshotTest, DrawingOrderFollowsCanvasesAndSiblings) {
    Node* a = Widget("A", canvas, {0, 0}, {10, 10});
    a->AddComponent<Image>();
    // A1 is a child of A, so it comes after its parent and before its parent's next sibling B.
    Node* a1 = Widget("A1", a, {0, 0}, {10, 10});
    a1->AddComponent<Image>();
    Node* b = Widget("B", canvas, {0, 0}, {10, 10});
    b->AddComponent<Image>();
    Node* top = Node::Create("Top");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Node* t = Widget("T", top, {0, 0}, {10, 10});
    t->AddComponent<Image>();
    Node* hidden = Widget("Hidden", canvas, {0, 0}, {10, 10});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    // The orders are changed after the widgets exist: Top goes from 5 to 0, below the other
    // canvas. The snapshot must sort by the values of the moment, not by those the canvases were
    // created with.
    canvas->GetComponent<Canvas>()->sortingOrder = 1;
    top->GetComponent<Canvas>()->sortingOrder = 0;
    const RenderSnapshot& s = Renderer::Snapshot();
    // Four of the five images: the inactive node gives no item.
    ASSERT_EQ(s.canvas.size(), 4u);
    EXPECT_EQ(s.canvas[0].node, t);  // the lower sorting order first
    EXPECT_EQ(s.canvas[1].node, a);
    EXPECT_EQ(s.canvas[2].node, a1);
    EXPECT_EQ(s.canvas[3].node, b);
}

TEST_F(CanvasSnapshotTest, RadialFillCoversItsShareFromItsOrigin) {
    Node* w = Widget("StarSlot", canvas, {0, 0}, {200, 100});
    auto* img = w->AddComponent<Image>();
    img->imageType = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Radial360;
    // The widget's centre in pixels. Corners are compared with it to tell which quadrant a piece
    // lies in.
    const Vector2 c = Px({0, 0});
    struct Case {
        float amount;
        int origin;
        bool clockwise;
        float dx, dy;  // sign of the quadrant a quarter must lie in (0: no test)
    };
    // A half from the bottom clockwise fills the left side above and below the centre, so its dy
    // is 0 and only dx is tested. Full and empty fills have no side to test.
    const Case cases[] = {
        {0.25f, 0, true, -1, -1},  // bottom, clockwise: towards the left
        {0.25f, 0, false, 1, -1},  // bottom, counter-clockwise: towards the right
        {0.25f, 2, true, 1, 1},    // top, clockwise: towards the right
        {0.25f, 1, true, 1, -1},   // right, clockwise: downwards
        {0.5f, 0, true, -1, 0},
        {0.125f, 3, false, -1, -1},
        {1.0f, 0, true, 0, 0},
        {0.0f, 0, true, 0, 0},
    };
    for (const Case& k : cases) {
        img->fillAmount = k.amount;
        img->fillOrigin = k.origin;
        img->fillClockwise = k.clockwise;
        const auto items = Renderer::Snapshot().CanvasOf(w);
        SCOPED_TRACE(testing::Message() << "amount " << k.amount << " origin " << k.origin);
        // The sweep has to follow the box's proportions, not true angles. An eighth from the left
        // ends at the lower left corner, a triangle of 100 * 50 / 2 = 2500, one eighth of 20000.
        // Turning by a true 45 degrees would cover 3750.
        EXPECT_NEAR(TotalArea(items), 200 * 100 * k.amount, 1.0f);
        for (const CanvasItem* q : items)
            for (const Vector2& p : q->corners) {
                if (k.dx) {
                    // Multiplying by the sign lets one comparison serve both sides. Corners on the
                    // centre line give about 0 and pass within the slack.
                    EXPECT_GE((p.x - c.x) * k.dx, -1e-3);
                }
                if (k.dy) {
                    EXPECT_GE((p.y - c.y) * k.dy, -1e-3);
                }
            }
        // Quads of no area would pass the area check too, so the list itself must be empty.
        if (k.amount == 0) {
            EXPECT_TRUE(items.empty());
        }
    }
}

TEST_F(CanvasSnapshotTest, HorizontalAndVerticalFills) {
    Node* w = Widget("Bar", canvas, {0, 0}, {200, 100});
    auto* img = w->AddComponent<Image>();
    img->imageType = Image::Type::Filled;
    img->fillAmount = 0.25f;
    img->fillMethod = Image::FillMethod::Horizontal;
    const Vector2 ll = Px({-100, -50});
    const CanvasItem* q = Renderer::Snapshot().FindCanvas(w);
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(Approximately(q->corners[0], ll));
    EXPECT_TRUE(Approximately(q->corners[2], ll + Vector2(50, 100)));
    // The texture is cut off with the shape, not squeezed into it: a quarter of the width shows u
    // from 0 to 0.25.
    EXPECT_TRUE(Approximately(q->uvs[2], {0.25f, 1}));
    img->fillMethod = Image::FillMethod::Vertical;
    img->fillOrigin = 1;  // from the top
    // The item is looked up again after each change, since the earlier pointer belongs to the
    // earlier snapshot.
    q = Renderer::Snapshot().FindCanvas(w);
    // The top quarter of a height of 100 starts 75 up, and v starts at 0.75 to match.
    EXPECT_TRUE(Approximately(q->corners[0], ll + Vector2(0, 75)));
    EXPECT_TRUE(Approximately(q->uvs[0], {0, 0.75f}));
}

TEST_F(CanvasSnapshotTest, SlicedImagesKeepTheirBorders) {
    auto tex = Texture::Create("Frame", 30, 30);
    auto sprite = Sprite::FromTexture(tex);
    // Borders of 10 on a texture of 30 put the cuts at a third and two thirds, which is where the
    // corner's uv of 1/3 comes from.
    sprite->border[0] = sprite->border[1] = sprite->border[2] = sprite->border[3] = 10;
    Node* w = Widget("Frame", canvas, {0, 0}, {300, 60});
    auto* img = w->AddComponent<Image>();
    img->SetSprite(sprite);
    img->imageType = Image::Type::Sliced;
    const auto items = Renderer::Snapshot().CanvasOf(w);
    ASSERT_EQ(items.size(), 9u);
    // Borders of 10 px at 100 px per unit are 10 canvas units: the corner
    // quads stay 10 x 10, the middle takes the rest.
    const CanvasItem* corner = items[0];
    EXPECT_NEAR(corner->corners[2].x - corner->corners[0].x, 10, 1e-3);
    EXPECT_NEAR(corner->corners[2].y - corner->corners[0].y, 10, 1e-3);
    EXPECT_TRUE(Approximately(corner->uvs[2], {1.0f / 3, 1.0f / 3}));
    // Item 0 is the lower left corner and item 4 the centre of the three by three grid. It gets
    // what two borders leave: 300 - 20 = 280 by 60 - 20 = 40.
    const CanvasItem* middle = items[4];
    EXPECT_NEAR(middle->corners[2].x - middle->corners[0].x, 280, 1e-3);
    EXPECT_NEAR(middle->corners[2].y - middle->corners[0].y, 40, 1e-3);
    EXPECT_NEAR(TotalArea(items), 300 * 60, 1e-2);
    for (const CanvasItem* q : items) EXPECT_EQ(q->texture, tex);
}

TEST_F(CanvasSnapshotTest, AViewportClipsWhatLiesBelowIt) {
    Node* view = Widget("Viewport", canvas, {0, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    Node* inside = Widget("Inside", view, {0, 0}, {20, 20});
    inside->AddComponent<Image>();
    // Spans x 30 to 70 and so crosses the viewport's right edge at 50. It must stay in the
    // snapshot and carry the clip.
    Node* across = Widget("Across", view, {50, 0}, {40, 20});
    across->AddComponent<Image>();
    Node* outside = Widget("Outside", view, {0, 200}, {20, 20});
    outside->AddComponent<Image>();
    Node* beside = Widget("Beside", canvas, {0, 200}, {20, 20});  // not under the viewport
    beside->AddComponent<Image>();
    const RenderSnapshot& s = Renderer::Snapshot();
    const Rect clip = Rect::MinMax(Px({-50, -50}).x, Px({-50, -50}).y, Px({50, 50}).x, Px({50, 50}).y);
    for (const Node* n : {inside, across}) {
        const CanvasItem* q = s.FindCanvas(n);
        ASSERT_NE(q, nullptr) << n->Name();
        EXPECT_TRUE(q->clipped);
        EXPECT_EQ(q->clip, clip);
    }
    // Wholly outside the viewport, so it is left out of the snapshot altogether and not merely
    // marked as clipped.
    EXPECT_EQ(s.FindCanvas(outside), nullptr);
    ASSERT_NE(s.FindCanvas(beside), nullptr);
    EXPECT_FALSE(s.FindCanvas(beside)->clipped);

    // Nested clips intersect.
    Node* inner = Widget("Inner", view, {50, 50}, {60, 60});
    inner->AddComponent<RectMask2D>();
    Node* deep = Widget("Deep", inner, {0, 0}, {10, 10});
    deep->AddComponent<Image>();
    const CanvasItem* q = Renderer::Snapshot().FindCanvas(deep);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->clip, Rect::MinMax(Px({20, 20}).x, Px({20, 20}).y, Px({50, 50}).x, Px({50, 50}).y));
}

TEST_F(CanvasSnapshotTest, TextRunsAreLaidOutLines) {
    Node* w = Widget("Label", canvas, {0, 0}, {100, 100});
    auto* text = w->AddComponent<Text>();
    text->fontSize = 20;  // the test font: 10 units a character, lines 20 high
    // The box of 100 holds ten characters. "hello world" has eleven, so the line breaks after
    // "hello"; "world foo" has nine and fits, 90 units wide.
    text->text = "hello world foo";
    text->color = Color(0, 0, 1, 1);
    const auto runs = Renderer::Snapshot().CanvasOf(w);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->kind, CanvasItemKind::Text);
    EXPECT_EQ(runs[0]->text, "hello");
    EXPECT_EQ(runs[1]->text, "world foo");
    EXPECT_TRUE(Approximately(runs[0]->position, Px({-50, 50})));
    EXPECT_TRUE(Approximately(runs[1]->position, Px({-50, 30})));
    EXPECT_TRUE(Approximately(runs[1]->size, {90, 20}));
    EXPECT_FLOAT_EQ(runs[0]->fontSize, 20);
    EXPECT_EQ(runs[0]->fontName, "Default");
    EXPECT_EQ(runs[0]->color, Color(0, 0, 1, 1));

    text->alignment = TextAnchor::LowerRight;
    const auto moved = Renderer::Snapshot().CanvasOf(w);
    ASSERT_EQ(moved.size(), 2u);
    // Each line ends at the right edge by its own width: 50 - 50 = 0 and 50 - 90 = -40. The block
    // of two lines, 40 high, stands on the bottom edge, so the lines' tops are at -10 and -30.
    EXPECT_TRUE(Approximately(moved[0]->position, Px({50 - 50, -50 + 40})));
    EXPECT_TRUE(Approximately(moved[1]->position, Px({50 - 90, -50 + 20})));

    // On a screen 1.5 times the design the runs are 1.5 times bigger.
    Screen::SetSize(1080, 1920);
    const auto big = Renderer::Snapshot().CanvasOf(w);
    EXPECT_FLOAT_EQ(big[0]->fontSize, 30);
    // The 90 by 20 run becomes 135 by 30: the line breaks stay where they were and only the result
    // grows.
    EXPECT_TRUE(Approximately(big[1]->size, {135, 30}));
}

TEST_F(CanvasSnapshotTest, AnAnimatorFadesAndHidesASubtree) {
    Node* panel = Widget("Panel", canvas, {0, 0}, {100, 100});
    panel->AddComponent<Image>();
    auto* anim = panel->AddComponent<Animator>();
    Node* child = Widget("Child", panel, {0, 0}, {10, 10});
    child->AddComponent<Image>()->color = Color(1, 1, 1, 0.5f);
    // Two states: one tints by half alpha, the other has a track that sets visible to false from
    // time 0.
    anim->Deserialize(JsonValue::Parse(R"({"states": {"Fade": {"color": [1, 1, 1, 0.5]},
        "Gone": {"clip": {"tracks": {"visible": [{"t": 0, "value": false}]}}}}})"));
    anim->Play("Fade");
    const RenderSnapshot& s = Renderer::Snapshot();
    EXPECT_FLOAT_EQ(s.FindCanvas(panel)->color.a, 0.5f);
    // The fade multiplies down the tree: the child's own 0.5 times the panel's 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(s.FindCanvas(child)->color.a, 0.25f);
    anim->Play("Gone");
    // The track belongs to the panel, yet the child must vanish with it. No engine tick lies
    // between Play() and the snapshot, so the state shows at once.
    EXPECT_FALSE(Renderer::Snapshot().Draws(child));
}

TEST_F(CanvasSnapshotTest, AnImageWaitsForItsNamedSprite) {
    Node* w = Widget("Icon", canvas, {0, 0}, {50, 50});
    auto* img = w->AddComponent<Image>();
    img->spriteName = "GoldIcon";
    EXPECT_FALSE(Renderer::Snapshot().Draws(w));  // not arrived: nothing drawn
    img->spriteName.clear();
    EXPECT_TRUE(Renderer::Snapshot().Draws(w));  // no sprite asked for: a plain rectangle
}

// A log: a scroll view whose content is a wrapping text; its height comes
// from the measured lines, and the bar's handle covers the visible part.
TEST_F(CanvasSnapshotTest, AScrollViewSizesItsContentFromMeasuredLines) {
    Node* viewNode = Widget("Scroll View", canvas, {0, 0}, {200, 100});
    auto* scroll = viewNode->AddComponent<ScrollRect>();
    Node* viewport = Widget("Viewport", viewNode, {0, 0}, {200, 100});
    Node* content = Widget("Content", viewport, {0, 0}, {200, 0});
    // With the pivot at the top the content grows downwards from a fixed top edge as lines are
    // added.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* log = content->AddComponent<Text>();
    log->fontSize = 20;  // 10 units a character: 20 to a line of 200
    log->lineSpacing = 1.5f;
    Node* barNode = Widget("Scrollbar Vertical", viewNode, {110, 0}, {20, 100});
    auto* bar = barNode->AddComponent<Scrollbar>();
    Node* area = Widget("Sliding Area", barNode, {0, 0}, {20, 100});
    auto* areaRt = area->GetComponent<RectTransform>();
    // Anchors at the bar's corners and no extra size stretch the area over the whole bar, so the
    // handle has the full 100 units to move in.
    areaRt->anchorMin = {0, 0};
    areaRt->anchorMax = {1, 1};
    areaRt->sizeDelta = {0, 0};
    Node* handle = Widget("Handle", area, {0, 0}, {20, 20});
    handle->AddComponent<Image>();
    // The viewport was made after the view woke: the view gives it its
    // clip on the first frame that finds it.
    (void)scroll;
    log->text = std::string(50, 'x') + "\n" + "short";  // 50 characters: three lines, then one
    Fonts::Fixed()->lineHeight = 1.2f;
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(log->LineCount(), 4);
    EXPECT_NEAR(log->GetComponent<RectTransform>()->size().y, 4 * 20 * 1.2f * 1.5f, 1e-3);
    // The viewport's 100 units of the content's 144 are about 0.694, so the handle should be about
    // 69.4 units high.
    const float visible = 100 / (4 * 20 * 1.2f * 1.5f);
    EXPECT_NEAR(bar->size(), visible, 1e-5);

    bar->SetValue(1);  // the top in view: the handle at the top of the bar
    Engine::Tick(1.0f / 60);
    const RenderSnapshot& s = Renderer::Snapshot();
    const CanvasItem* h = s.FindCanvas(handle);
    ASSERT_NE(h, nullptr);
    EXPECT_NEAR(h->corners[2].y, Px({0, 50}).y, 1e-3);
    EXPECT_NEAR(h->corners[2].y - h->corners[0].y, 100 * visible, 1e-3);
    // The viewport clips the text: the runs out of view are left out.
    int runs = 0;
    // The runs are picked by node because the canvas also holds the handle. With the top in view
    // the lines start 0, 36, 72 and 108 units down; the third is cut at 100 but kept, the fourth
    // begins beyond it.
    for (const CanvasItem& item : s.canvas)
        if (item.node == content) {
            ++runs;
            EXPECT_TRUE(item.clipped);
        }
    EXPECT_EQ(runs, 3);  // lines of 36 units in a 100-unit viewport: three reach into it
    bar->SetValue(0);
    Engine::Tick(1.0f / 60);
    h = Renderer::Snapshot().FindCanvas(handle);
    // At value 0 the end of the content is in view, and the handle rests on the bottom of the bar.
    EXPECT_NEAR(h->corners[0].y, Px({0, -50}).y, 1e-3);
}

}  // namespace
