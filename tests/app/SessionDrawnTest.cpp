// `dump drawn`: the render snapshot by node path, with screen rectangles,
// texts and colours, for canvas widgets and world meshes.
#include <gtest/gtest.h>

#include "app/session/SessionDrawn.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// Builds a small scene, runs one engine tick so that the renderer has a snapshot of it, and checks
// what DumpDrawn makes of that snapshot. The result is a JSON object keyed by node path; a key
// leads to a list of drawn items with their kind, colour and rectangle as x, y, width and height.
// Expected rectangles come from the nodes' own rectangles or from the geometry of the view, not
// from stored numbers.
class SessionDrawn : public test::UiFixture {
protected:
    void TearDown() override {
        // The snapshot and the main camera are static, so they would outlast this test's nodes and
        // reach the next test if not cleared here.
        Renderer::Reset();
        Camera::SetMain(nullptr);
        UiFixture::TearDown();
    }
    static float At(const Json& list, std::size_t i) { return static_cast<float>(list->At(i)->AsNumber()); }
};

}  // namespace

TEST_F(SessionDrawn, WidgetsAppearByPathWithTheirScreenRectangleTextAndColour) {
    Node* panel = Widget("Panel", canvas, {0, 0}, {200, 100});
    panel->AddComponent<Image>()->color = Color(1, 0, 0, 0.5f);
    Node* label = Widget("Label", panel, {0, 0}, {180, 60});
    label->AddComponent<Text>()->text = "Hi";
    Node* hidden = Widget("Hidden", canvas, {0, 300}, {50, 50});
    hidden->AddComponent<Image>();
    // Switched off before the tick, so the snapshot is taken without it and its path must be
    // missing from the dump.
    hidden->SetActive(false);
    Engine::Tick(1.0f / 60);

    Json drawn = session::DumpDrawn();
    Json quads = JsonGet(drawn, "Canvas/Panel");
    ASSERT_TRUE(quads) << JsonText(drawn);
    ASSERT_EQ(quads->Size(), 1u);
    Json quad = quads->At(0);
    EXPECT_EQ(JsonText(JsonGet(quad, "kind")), "\"quad\"");
    EXPECT_EQ(JsonText(JsonGet(quad, "colour")), "[1,0,0,0.5]");
    Rect expected = panel->GetComponent<RectTransform>()->ScreenRect();
    Json rect = JsonGet(quad, "rect");
    EXPECT_NEAR(At(rect, 0), expected.x, 0.01f);
    EXPECT_NEAR(At(rect, 1), expected.y, 0.01f);
    EXPECT_NEAR(At(rect, 2), expected.width, 0.01f);
    EXPECT_NEAR(At(rect, 3), expected.height, 0.01f);

    Json texts = JsonGet(drawn, "Canvas/Panel/Label");
    ASSERT_TRUE(texts) << JsonText(drawn);
    EXPECT_EQ(JsonText(JsonGet(texts->At(0), "kind")), "\"text\"");
    EXPECT_EQ(JsonText(JsonGet(texts->At(0), "text")), "\"Hi\"");
    Json textRect = JsonGet(texts->At(0), "rect");
    Rect labelRect = label->GetComponent<RectTransform>()->ScreenRect();
    // The text rectangle may be smaller than the label, as two letters need not fill a width of
    // 180, so the test asks only that it stays within the label's sides and has a height.
    EXPECT_GE(At(textRect, 0), labelRect.x - 0.01f);
    EXPECT_LE(At(textRect, 0) + At(textRect, 2), labelRect.xMax() + 0.01f);
    EXPECT_GT(At(textRect, 3), 0.0f);

    EXPECT_FALSE(JsonGet(drawn, "Canvas/Hidden")) << "a switched-off widget is not drawn";
}

TEST_F(SessionDrawn, AMeshHasTheScreenBoxOfItsShapeThroughTheCamera) {
    Node* eye = Node::Create("Camera");
    eye->SetPosition({0, 0, -10});
    Camera::SetMain(eye->AddComponent<Camera>());
    Node* box = Node::Create("Box");
    box->AddComponent<MeshRenderer>()->color = Color(0, 0, 1, 1);
    Node* left = Node::Create("Left");
    left->SetPosition({-2, 0, 0});
    left->AddComponent<MeshRenderer>();
    Engine::Tick(1.0f / 60);

    Json drawn = session::DumpDrawn();
    Json item = JsonGet(drawn, "Box");
    ASSERT_TRUE(item) << JsonText(drawn);
    EXPECT_EQ(JsonText(JsonGet(item->At(0), "kind")), "\"mesh\"");
    EXPECT_EQ(JsonText(JsonGet(item->At(0), "colour")), "[0,0,1,1]");
    Json rect = JsonGet(item->At(0), "rect");
    // Centred on the screen, as wide as high (a cube seen face on).
    EXPECT_NEAR(At(rect, 0) + At(rect, 2) / 2, Screen::width / 2.0f, 0.5f);
    EXPECT_NEAR(At(rect, 1) + At(rect, 3) / 2, Screen::height / 2.0f, 0.5f);
    EXPECT_NEAR(At(rect, 2), At(rect, 3), 0.5f);
    Json other = JsonGet(JsonGet(drawn, "Left")->At(0), "rect");
    // Compares Left's right edge with the middle of Box: at x = -2 the whole mesh must lie left of
    // the centre, whatever its exact size on screen.
    EXPECT_LT(At(other, 0) + At(other, 2), At(rect, 0) + At(rect, 2) / 2) << "a box to the left is drawn to the left";
}
