#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class ButtonTest : public test::UiFixture {};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", canvas, {0, 0}, {200, 100}, &a);
    MakeButton("B", canvas, {0, 300}, {200, 100}, &b);

    Tap({10, 10});
    EXPECT_EQ(a, 1);

    struct Case {
        const char* what;
        Vector2 down, up;
    };
    const Case noClick[] = {
        {"pressed on it, released beside it", {0, 0}, {300, 0}},
        {"pressed beside it, released on it", {300, 0}, {0, 0}},
        {"pressed on it, released on another button", {0, 0}, {0, 300}},
        {"pressed on the other, released on it", {0, 300}, {0, 0}},
    };
    for (const Case& c : noClick) {
        SCOPED_TRACE(c.what);
        Tap(c.down, c.up);
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 0);
    }

    // Leaving the button and coming back before the release still clicks.
    Tap({0, 0}, {99, 49});
    EXPECT_EQ(a, 2);
}

TEST_F(ButtonTest, QuickTapWithinOneFrameClicksOnce) {
    int clicks = 0;
    MakeButton("A", canvas, {0, 0}, {200, 100}, &clicks);
    const Vector2 p = Px({0, 0});
    Input::InjectPointerDown(p.x, p.y);
    Input::InjectPointerUp(p.x, p.y);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresClicksButStillTakesTheTouch) {
    int top = 0, below = 0;
    MakeButton("Below", canvas, {0, 0}, {400, 400}, &below);
    Button* b = MakeButton("Top", canvas, {0, 0}, {200, 100}, &top);
    b->interactable = false;

    Tap({0, 0});
    b->Submit();
    EXPECT_EQ(top, 0);
    EXPECT_EQ(below, 0);  // the touch does not fall through to the button below
    EXPECT_TRUE(UI::IsPointerOverWidget(Px({0, 0})));
    EXPECT_FALSE(b->IsPressed());

    b->interactable = true;
    Tap({0, 0});
    b->Submit();
    EXPECT_EQ(top, 2);
}

TEST_F(ButtonTest, SwitchedOffWhilePressedGivesNoClick) {
    int clicks = 0;
    Button* b = MakeButton("A", canvas, {0, 0}, {200, 100}, &clicks);
    const Vector2 p = Px({0, 0});
    Input::InjectPointerDown(p.x, p.y);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(UI::Pressed(), b);
    EXPECT_TRUE(b->IsPressed());
    b->node()->SetActive(false);
    Input::InjectPointerUp(p.x, p.y);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(clicks, 0);

    // Destroyed while pressed: the release finds nothing and nothing breaks.
    b->node()->SetActive(true);
    Input::InjectPointerDown(p.x, p.y);
    Engine::Tick(1.0f / 60);
    b->node()->Destroy();
    Engine::Tick(1.0f / 60);
    Input::InjectPointerUp(p.x, p.y);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(UI::Pressed(), nullptr);
}

TEST_F(ButtonTest, TopmostInDrawingOrderTakesTheClick) {
    int first = 0, second = 0, child = 0;
    Button* a = MakeButton("First", canvas, {0, 0}, {300, 300}, &first);
    MakeButton("Second", canvas, {100, 0}, {300, 300}, &second);  // a later sibling, drawn over First
    Tap({0, 0});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Tap({-120, 0});  // only First is there
    EXPECT_EQ(first, 1);

    // A child draws over its parent, even over the parent's later sibling.
    MakeButton("Child", a->node(), {0, 0}, {50, 50}, &child);
    Tap({0, 0});
    EXPECT_EQ(second, 2);  // Second (a later root child) is over First's subtree
    a->node()->SetAsLastSibling();
    Tap({0, 0});
    EXPECT_EQ(child, 1);
    Tap({-100, 100});
    EXPECT_EQ(first, 2);

    // A switched-off widget is not there at all.
    a->node()->SetActive(false);
    Tap({0, 0});
    EXPECT_EQ(second, 3);
}

TEST_F(ButtonTest, LabelsAndNonTargetsOnTopLetTheButtonBeClicked) {
    int clicks = 0;
    Button* b = MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks);
    // A label child taking touches belongs to the button it sits on.
    Widget("Text", b->node(), {0, 0}, {200, 100})->AddComponent<Text>()->text = "Go";
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // An image over the button that takes no touches lets them through.
    Node* cover = Widget("Cover", canvas, {0, 0}, {400, 400});
    cover->AddComponent<Image>()->raycastTarget = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);

    // One that takes touches swallows them.
    cover->GetComponent<Image>()->raycastTarget = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, ListenersBoundToAGoneScriptDoNothing) {
    struct Counter : Component {
        int n = 0;
        void Hit() { ++n; }
    };
    Node* holder = Node::Create("Holder");
    auto* counter = holder->AddComponent<Counter>();
    int clicks = 0;
    Button* b = MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks);
    auto listener = b->onClick.AddListener(RunAction::Bind(counter, &Counter::Hit));
    b->Submit();
    EXPECT_EQ(counter->n, 1);

    b->onClick.RemoveListener(RunAction::Bind(counter, &Counter::Hit));
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
    b->onClick.AddListener(listener);
    holder->Destroy();
    Engine::Tick(1.0f / 60);  // freed
    b->Submit();
    EXPECT_EQ(clicks, 2);
    // The dead listener is dropped with the next change of the list.
    b->onClick.RemoveListener(listener);
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
}

TEST_F(ButtonTest, ListenerMayRemoveItselfOrSwitchTheButtonOff) {
    int clicks = 0;
    Button* b = MakeButton("Btn", canvas, {0, 0}, {200, 100}, &clicks);
    RunAction self;
    self = b->onClick.AddListener(std::function<void()>([&] {
        b->onClick.RemoveListener(self);
        b->node()->SetActive(false);
    }));
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->onClick.ListenerCount(), 1u);
    EXPECT_FALSE(b->node()->ActiveSelf());
}

// A button that adds to a pointer click (a lock, a sound) overrides
// OnPointerClick; Submit still goes straight to the listeners.
class LockedButton : public Button {
public:
    bool locked = false;
    int pointerClicks = 0;
    void OnPointerClick(Vector2 p) override {
        ++pointerClicks;
        if (!locked) Button::OnPointerClick(p);
    }
};

TEST_F(ButtonTest, DerivedButtonsSeePointerClicksOnly) {
    Node* n = Widget("Btn", canvas, {0, 0}, {200, 100});
    n->AddComponent<Image>();
    auto* b = n->AddComponent<LockedButton>();
    int clicks = 0;
    b->onClick.AddListener(std::function<void()>([&] { ++clicks; }));
    b->locked = true;
    Tap({0, 0});
    EXPECT_EQ(b->pointerClicks, 1);
    EXPECT_EQ(clicks, 0);
    b->Submit();
    EXPECT_EQ(b->pointerClicks, 1);
    EXPECT_EQ(clicks, 1);
    b->locked = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
