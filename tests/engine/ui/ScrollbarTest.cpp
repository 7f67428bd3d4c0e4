/*
 * Checks a scrollbar's value, from code and by pointer. Values set from code are limited to 0 to 1
 * and announced only on a change. A press or drag places the handle's centre under the pointer and
 * derives the value from it, so the handle's size decides how far the pointer travels.
 */
#include "engine/ui/Scrollbar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

class ScrollbarTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node* n = Widget("Scrollbar Vertical", canvas, {0, 0}, {20, 400});
        n->AddComponent<Image>();
        bar = n->AddComponent<Scrollbar>();
        // A handle of 0.2 * 400 = 80 units, on which the positions in the drag test depend.
        bar->SetSize(0.2f);
        bar->onValueChanged.AddListener(std::function<void(float)>([this](float v) { values.push_back(v); }));
    }
    Scrollbar* bar = nullptr;
    std::vector<float> values;
};

TEST_F(ScrollbarTest, ValueIsClampedAndAnnouncedWhenItChanges) {
    bar->SetValue(0.5f);
    bar->SetValue(0.5f);
    bar->SetValue(7.0f);
    bar->SetValue(-1.0f);
    bar->SetValue(std::nanf(""));
    // Five calls give three entries: the repeated 0.5 is silent, 7 becomes 1, -1 becomes 0, and a
    // NaN is ignored.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 0.0f}));
    bar->SetValueWithoutNotify(0.75f);
    EXPECT_EQ(bar->value(), 0.75f);
    EXPECT_EQ(values.size(), 3u);
    bar->numberOfSteps = 3;
    bar->SetValue(0.3f);
    // Three steps allow 0, 0.5 and 1, and 0.3 is nearest to 0.5.
    EXPECT_EQ(bar->value(), 0.5f);
}

TEST_F(ScrollbarTest, PressAndDragMoveTheHandle) {
    const Vector2 top = Px({0, 160}), bottom = Px({0, -160}), middle = Px({0, 0});
    // The handle's centre travels from 40 units above the bottom end to 40
    // below the top end: 320 units for the values 0 to 1.
    Input::InjectPointerDown(top.x, top.y);
    Engine::Tick(1.0f / 60);
    EXPECT_NEAR(bar->value(), 1.0f, 1e-5);
    Input::InjectPointerMove(middle.x, middle.y);
    Engine::Tick(1.0f / 60);
    // (0 + 160) / 320 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-5);
    Input::InjectPointerMove(bottom.x, bottom.y - 300);  // beyond the end
    Engine::Tick(1.0f / 60);
    EXPECT_EQ(bar->value(), 0.0f);
    Input::InjectPointerUp();
    Engine::Tick(1.0f / 60);

    bar->direction = Scrollbar::Direction::TopToBottom;
    Input::InjectPointerDown(top.x, top.y);
    Engine::Tick(1.0f / 60);
    // The same point that gave 1 before gives 0 with the direction reversed.
    EXPECT_NEAR(bar->value(), 0.0f, 1e-5);
}

TEST_F(ScrollbarTest, NonInteractableBarStaysPut) {
    bar->interactable = false;
    bar->SetValue(0.3f);
    Tap({0, 160});
    // The flag stops the pointer, which would have set 1 here, but not SetValue from code.
    EXPECT_EQ(bar->value(), 0.3f);
}

}  // namespace
