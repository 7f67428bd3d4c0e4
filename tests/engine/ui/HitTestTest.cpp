#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class HitTestTest : public test::UiFixture {};

TEST_F(HitTestTest, OverAWidgetThatTakesTouches) {
    int clicks = 0;
    MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks);
    Widget("Deco", canvas, {0, 400}, {200, 100})->AddComponent<Image>()->raycastTarget = false;
    Node* hidden = Widget("Hidden", canvas, {0, -400}, {200, 100});
    hidden->AddComponent<Image>();
    hidden->SetActive(false);
    Node* disabled = Widget("Disabled", canvas, {250, -400}, {100, 100});
    disabled->AddComponent<Image>()->SetEnabled(false);
    Widget("Bare", canvas, {-250, -400}, {100, 100});  // a rectangle, no graphic

    struct Case {
        const char* what;
        Vector2 at;
        bool over;
    };
    const Case cases[] = {
        {"on the button", {0, 0}, true},
        {"on the button's edge", {100, 50}, true},
        {"beside the button", {101, 0}, false},
        {"below the button", {0, -51}, false},
        {"on an image that takes no touches", {0, 400}, false},
        {"on a switched-off image", {0, -400}, false},
        {"on a disabled image", {250, -400}, false},
        {"on a rectangle without a graphic", {-250, -400}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(UI::IsPointerOverWidget(Px(c.at)), c.over);
    }
}

TEST_F(HitTestTest, APressKeepsItsOwnerUntilItIsReleased) {
    int clicks = 0;
    MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks);
    const Vector2 on = Px({0, 0}), off = Px({0, 300});
    // Not pressed: asked where the pointer is now.
    Input::InjectPointerMove(off.x, off.y);
    Engine::Tick(1.0f / 60);
    EXPECT_FALSE(UI::IsPointerOverWidget());
    // A press on the button is the interface's while held and on release,
    // wherever the pointer has gone since.
    Input::InjectPointerDown(on.x, on.y);
    Engine::Tick(1.0f / 60);
    EXPECT_TRUE(UI::IsPointerOverWidget());
    Input::InjectPointerMove(off.x, off.y);
    Engine::Tick(1.0f / 60);
    EXPECT_TRUE(UI::IsPointerOverWidget());
    Input::InjectPointerUp(off.x, off.y);
    Engine::Tick(1.0f / 60);
    EXPECT_TRUE(UI::IsPointerOverWidget());
    Engine::Tick(1.0f / 60);
    EXPECT_FALSE(UI::IsPointerOverWidget());
    // A press off the button belongs to the game world even when it is
    // dragged onto the button.
    Input::InjectPointerDown(off.x, off.y);
    Engine::Tick(1.0f / 60);
    Input::InjectPointerMove(on.x, on.y);
    Engine::Tick(1.0f / 60);
    EXPECT_FALSE(UI::IsPointerOverWidget());
    EXPECT_FALSE(UI::PressOverWidget());
}

TEST_F(HitTestTest, AButtonThatHidesItselfOnClickStillOwnsTheRelease) {
    int clicks = 0;
    Node* btn = MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks)->node();
    btn->GetComponent<Button>()->onClick.AddListener(std::function<void()>([btn] { btn->SetActive(false); }));
    const Vector2 on = Px({0, 0});
    Input::InjectPointerDown(on.x, on.y);
    Input::InjectPointerUp(on.x, on.y);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(btn->ActiveSelf());
    // The board's touch input asks after the UI has dispatched: the release
    // is still the interface's, though nothing is under the pointer now.
    EXPECT_TRUE(UI::IsPointerOverWidget());
    EXPECT_FALSE(UI::IsPointerOverWidget(on));
}

TEST_F(HitTestTest, ScaledScreensRotatedAndCollapsedWidgets) {
    Screen::SetSize(1080, 2340);
    Node* w = Widget("W", canvas, {0, 0}, {200, 20});
    w->AddComponent<Image>();
    EXPECT_TRUE(UI::IsPointerOverWidget({540 + 149, 1170}));  // 100 units = 150 px
    EXPECT_FALSE(UI::IsPointerOverWidget({540 + 151, 1170}));
    // Turned upright, the long side is vertical.
    w->SetLocalEulerAngles({0, 0, 90});
    EXPECT_FALSE(UI::IsPointerOverWidget({540 + 100, 1170}));
    EXPECT_TRUE(UI::IsPointerOverWidget({540, 1170 + 140}));
    // Scaled to nothing it covers nothing.
    w->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(UI::IsPointerOverWidget({540, 1170}));
}

TEST_F(HitTestTest, DrawingOrderIsDepthFirstByCanvasOrder) {
    Node* a = Widget("A", canvas, {0, 0}, {100, 100});
    Node* a1 = Widget("A1", a, {0, 0}, {100, 100});
    Node* b = Widget("B", canvas, {0, 0}, {100, 100});
    for (Node* n : {a, a1, b}) n->AddComponent<Image>();
    // A second root canvas drawn under the first by its sorting order.
    Node* back = Node::Create("Back");
    back->AddComponent<Canvas>()->sortingOrder = -1;
    Node* bg = Widget("BG", back, {0, 0}, {720, 1280});
    bg->AddComponent<Image>();

    std::vector<std::string> names;
    for (Graphic* g : UI::DrawList()) names.push_back(g->node()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"BG", "A", "A1", "B"}));

    names.clear();
    for (Graphic* g : UI::RaycastAll(Px({0, 0}))) names.push_back(g->node()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A1", "A", "BG"}));
    EXPECT_EQ(UI::Raycast(Px({0, 0}))->node(), b);

    b->SetSiblingIndex(0);
    EXPECT_EQ(UI::Raycast(Px({0, 0}))->node(), a1);
    back->GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(UI::Raycast(Px({0, 0}))->node(), bg);
    EXPECT_EQ(UI::Raycast(Px({340, 600}))->node(), bg);  // only the background reaches there
}

TEST_F(HitTestTest, NoCanvasNoHit) {
    Node* loose = Widget("Loose", nullptr, {0, 0}, {10000, 10000});
    loose->AddComponent<Image>();
    canvas->Destroy();
    EXPECT_FALSE(UI::IsPointerOverWidget({360, 640}));
    EXPECT_TRUE(UI::DrawList().empty());
}

}  // namespace
