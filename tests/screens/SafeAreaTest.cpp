// The safe area a host reports (a notch at the top, a home bar at the
// bottom): the game screen's bars move inside it, nothing that takes a
// touch or shows a text lies in the insets, and the board's band shrinks
// with the bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "board/BoardCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSnapshot.h"
#include "tests/screens/ScreenFixture.h"

namespace {

struct Inset {
    const char* name;
    int width, height, top, bottom;
};

// A 390 x 844 phone (CSS pixels) with insets of 47 and 34, drawn at one
// pixel per CSS pixel and at three.
constexpr Inset kInsets[] = {{"css", 390, 844, 47, 34}, {"dpr3", 1170, 2532, 141, 102}};

class SafeArea : public ScreenFixture, public ::testing::WithParamInterface<Inset> {
protected:
    SafeArea() {
        screenWidth = GetParam().width;
        screenHeight = GetParam().height;
    }
    void TearDown() override {
        eng::Screen::SetSafeArea(0, 0, 0, 0);
        ScreenFixture::TearDown();
    }
};

TEST_P(SafeArea, NoButtonOrTextOfTheGameScreenLiesInTheInsets) {
    const Inset inset = GetParam();
    Click("StartGUI", "Btn/StartBtn");
    ASSERT_TRUE(WaitFor("GameGUI", 3.0f));
    StepSeconds(1.0f);
    const CanvasBand before = BoardCamera::Band(false, true);
    // The host reports the insets after start, as a browser does on its
    // first resize: the adaption follows on the next frame.
    eng::Screen::SetSafeArea(inset.top, inset.bottom, 0, 0);
    Step(2);
    const float h = static_cast<float>(inset.height);
    int looked = 0;
    for (const eng::CanvasItem& item : eng::Renderer::Snapshot().canvas) {
        std::string path = item.node ? item.node->Path() : "";
        if (path.find("VandrelGameGUI/") == std::string::npos) continue;
        if (path.find("ChooseTipPanel") != std::string::npos) continue;  // the closed buy-hint panel's veil
        float low, high;
        if (item.kind == eng::CanvasItemKind::Text) {
            high = item.position.y;  // the line's top, y up
            low = item.position.y - item.size.y;
        } else {
            low = high = item.corners[0].y;
            for (const eng::Vector2& c : item.corners) low = std::min(low, c.y), high = std::max(high, c.y);
        }
        ++looked;
        EXPECT_LE(high, h - static_cast<float>(inset.top) + 0.5f) << path << " reaches into the top inset";
        EXPECT_GE(low, static_cast<float>(inset.bottom) - 0.5f) << path << " reaches into the bottom inset";
    }
    EXPECT_GT(looked, 20);
    // The board's band lost the insets (in canvas units) at both ends.
    const CanvasBand after = BoardCamera::Band(false, true);
    const float scale = static_cast<float>(inset.width) / 720.0f;
    EXPECT_NEAR(before.top - after.top, static_cast<float>(inset.top) / scale, 0.5f);
    EXPECT_NEAR(after.bottom - before.bottom, static_cast<float>(inset.bottom) / scale, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Phone, SafeArea, ::testing::ValuesIn(kInsets),
                         [](const ::testing::TestParamInfo<Inset>& info) { return std::string(info.param.name); });

}  // namespace
