// `click PATH` over a canvas of buttons: the UI toolkit's own hit test
// decides whether the click reaches the node, and a click that does runs
// the button's click once.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/session/PointerCommands.h"
#include "app/session/Session.h"
#include "app/session/SessionCommands.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

// Lays five buttons and a bare widget on a canvas, each button with its own counter, and sends
// clicks by node path through the session command. A test then checks both the command's reply,
// which is empty on success and a message on refusal, and the counters, so a click landing on the
// wrong button shows up. The layout matters: overlap, hiding and distance are what make the
// refusals happen.
class SessionClick : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        MakeButton("Ok", canvas, {0, 0}, {200, 100}, &okClicks);
        Node* label = Widget("Label", canvas->FindChild("Ok"), {0, 0}, {100, 40});
        // With raycastTarget off the text takes no touch itself, so a touch at the label's centre
        // falls on the Ok button behind it.
        label->AddComponent<Text>()->raycastTarget = false;
        MakeButton("Under", canvas, {0, 300}, {200, 100}, &underClicks);
        // Over is made after Under and moved by only 50 of a width of 200, so it covers Under's
        // centre and takes the touch there.
        MakeButton("Over", canvas, {50, 300}, {200, 100}, &overClicks);
        MakeButton("Hidden", canvas, {0, -300}, {200, 100}, &hiddenClicks)->node()->SetActive(false);
        MakeButton("Away", canvas, {2000, 0}, {100, 100}, &awayClicks);
        Widget("Bare", canvas, {0, -500}, {100, 100});
    }

    std::string Click(const char* path) {
        out = std::tmpfile();
        std::string result;
        {
            // The session writes to out, so this block ends its life before the file is closed.
            session::Session s(out);
            result = session::RunCommand(s, {"click", path});
        }
        std::fclose(out);
        return result;
    }

    int okClicks = 0, underClicks = 0, overClicks = 0, hiddenClicks = 0, awayClicks = 0;
    std::FILE* out = nullptr;
};

}  // namespace

TEST_F(SessionClick, AClickReachingTheNodeClicksItOnce) {
    EXPECT_EQ(Click("Canvas/Ok"), "");
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(Click("Canvas/Over"), "");
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
}

TEST_F(SessionClick, ALabelIsClickedThroughTheButtonThatHoldsIt) {
    EXPECT_EQ(Click("Canvas/Ok/Label"), "");
    EXPECT_EQ(okClicks, 1);
}

TEST_F(SessionClick, AClickThatWouldNotReachTheNodeFailsAndTouchesNothing) {
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"Canvas/Nothing", "there is no node Canvas/Nothing"},
        {"Canvas/Hidden", "Canvas/Hidden is not shown"},
        {"Canvas/Away", "off the screen"},
        {"Canvas/Bare", "nothing takes a touch at the centre of Canvas/Bare"},
        {"Canvas/Under", "another widget takes the touch at the centre of Canvas/Under"},
    };
    for (const Case& c : cases) {
        std::string error = Click(c.path);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
    }
    EXPECT_NE(Click("Canvas/Under").find(": Canvas/Over"), std::string::npos) << "names the widget on top";
    EXPECT_EQ(okClicks + underClicks + overClicks + hiddenClicks + awayClicks, 0);
    EXPECT_EQ(Time::frameCount, 0) << "no frame ran for a refused click";
}
