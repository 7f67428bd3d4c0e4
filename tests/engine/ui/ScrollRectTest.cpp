/*
 * Checks a vertical scroll view whose content height, bar size and scroll position depend on one
 * another. A tick or a direct Layout call measures the text, sets the bar's size to the visible
 * share and moves the content to match the bar's value. Value 1 shows the top and 0 the bottom.
 * Dragging works the other way round, from the pointer to the value.
 */
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// A log view: a 400-unit viewport whose content is a text of 40-unit lines,
// pinned at the top, with a vertical bar beside it.
class ScrollRectTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node* view = Widget("Scroll View", canvas, {0, 0}, {300, 400});
        // The image gives the view a graphic for the pointer to hit, which the drag test relies
        // on.
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        Node* viewport = Widget("Viewport", view, {0, 0}, {300, 400});
        Node* content = Widget("Content", viewport, {0, 0}, {300, 0});
        auto* rt = content->GetComponent<RectTransform>();
        // With the pivot at the top edge, growing text extends downwards and the top stays where
        // it is.
        rt->pivot = {0.5f, 1};
        log = content->AddComponent<Text>();
        log->fontSize = 40;
        log->raycastTarget = false;
        bar = Widget("Scrollbar Vertical", view, {160, 0}, {20, 400})->AddComponent<Scrollbar>();
        bar->SetValue(1);
    }
    // Fills the log with n numbered lines. The break goes before every line but the first, so no
    // empty line follows the last. A pair of \r\n has to count as one break, or 20 lines would be
    // taller than 800.
    void Lines(int n) {
        log->text.clear();
        for (int i = 0; i < n; ++i) log->text += (i ? "\r\n" : "") + std::to_string(i);
    }
    // Height of the content's top edge above the viewport's centre. The viewport's own top is at
    // 200, so 200 means that the first line is in view.
    float ContentTop() const {
        const auto* rt = log->GetComponent<RectTransform>();
        return rt->node()->LocalPosition().y + rt->rect().yMax();
    }

    ScrollRect* scroll = nullptr;
    Text* log = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheBar) {
    Lines(20);  // 800 units: 400 beyond the viewport
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(log->GetComponent<RectTransform>()->size().y, 800);
    // 400 visible units of 800.
    EXPECT_NEAR(bar->size(), 0.5f, 1e-6);
    EXPECT_NEAR(ContentTop(), 200, 1e-3);  // value 1: the top line in view

    bar->SetValue(0);  // the newest lines at the bottom in view
    Engine::Tick(1.0f / 60);
    // The top has moved up by the whole overflow: 200 + (1 - 0) * 400 = 600.
    EXPECT_NEAR(ContentTop(), 600, 1e-3);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);

    scroll->SetVerticalNormalizedPosition(0.5f);
    // Layout applies the position at once, with no tick: 200 + 0.5 * 400 = 400.
    scroll->Layout();
    EXPECT_EQ(bar->value(), 0.5f);
    EXPECT_NEAR(ContentTop(), 400, 1e-3);
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
    Lines(3);
    bar->SetValue(0);
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(bar->size(), 1.0f);
    // Three lines are 120 units, less than the viewport, so there is nothing to scroll and the
    // bar's value of 0 has no effect.
    EXPECT_NEAR(ContentTop(), 200, 1e-3);
    log->text.clear();
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(bar->size(), 1.0f);
}

TEST_F(ScrollRectTest, DraggingTheContentScrolls) {
    Lines(20);
    Engine::Tick(1.0f / 60);
    const Vector2 from = Px({0, 0}), to = Px({0, 200});
    Input::InjectPointerDown(from.x, from.y);
    // The press gets a frame of its own, so that the drag has a starting point.
    Engine::Tick(1.0f / 60);
    Input::InjectPointerMove(to.x, to.y);  // up by half the overflow
    Engine::Tick(1.0f / 60);
    // Content follows the pointer upwards, which lowers the value: 1 - 200 / 400 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5);
    EXPECT_NEAR(ContentTop(), 400, 1e-3);
    Input::InjectPointerUp();
    Engine::Tick(1.0f / 60);
}

TEST_F(ScrollRectTest, MissingPartsAreHarmless) {
    scroll->content = "Nowhere";
    scroll->verticalScrollbar = "";
    scroll->SetVerticalNormalizedPosition(0.25f);
    Engine::Tick(1.0f / 60);
    // Without a bar the scroll view keeps the position itself.
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    // Dragging with no content to move only has to run through.
    Tap({0, 0}, {0, 100});
}

}  // namespace
