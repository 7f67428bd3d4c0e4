// The window's events as the engine's input: which events make the primary
// pointer, where its positions land, keys by name and typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlInput.h"

using eng::Input;
using eng::sdl::InputTranslator;
using eng::sdl::PointerSpace;

namespace {

// A 360 x 640 point window drawn at 720 x 1280 pixels (HiDPI scale 2).
const PointerSpace kHiDpi{360, 640, 720, 1280};

// The event starts zeroed, so fields not set here are 0. Positions are in window points from the
// top left, as SDL gives them. The value of which tells a real mouse from SDL's copy of a touch,
// which carries SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points as for the mouse. The touch
// device only has to differ from SDL_MOUSE_TOUCHID, which marks touches that SDL made from the
// mouse.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL marks the key-down events it sends while a key stays pressed with a repeat of 1.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // One call stands for one frame: all events are handled, then the input is sampled once.
    // PointerDown, PointerUp, KeyDown and KeyUp tell of that one sample, so the next call clears
    // them, while the held states last until the release.
    void Feed(const std::vector<SDL_Event>& events, const PointerSpace& space = kHiDpi) {
        for (const auto& e : events) translator.Handle(e, space);
        Input::Sample();
    }
    // Remembers between calls to Feed which pointer is down, so a press, its moves and its release
    // must go through the same translator.
    InputTranslator translator;
};

}  // namespace

TEST(PointerSpaceTest, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        PointerSpace space;
        float x, y;
        float px, py;
    } cases[] = {
        {{720, 1280, 720, 1280}, 0, 0, 0, 1280},                                      // top left corner
        {{720, 1280, 720, 1280}, 720, 1280, 720, 0},                                  // bottom right corner
        {{720, 1280, 720, 1280}, 100, 200, 100, 1080}, {kHiDpi, 100, 200, 200, 880},  // twice the points
        {{400, 800, 600, 1200}, 200, 400, 300, 600},                                  // centre, scale 1.5
    };
    // Points are scaled to pixels and y is turned over, since the engine counts from the bottom.
    // In the HiDPI window (100, 200) becomes x = 100 * 2 = 200 and y = 1280 - 200 * 2 = 880.
    for (const auto& c : cases) {
        eng::Vector2 p = c.space.FromWindowPoint(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.px) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.py) << c.x << "," << c.y;
    }
    // Fractions need only the size in pixels: x = 0.25 * 720 = 180 and y = 1280 - 0.25 * 1280 =
    // 960.
    eng::Vector2 t = kHiDpi.FromNormalized(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(t.x, 180.0f);
    EXPECT_FLOAT_EQ(t.y, 960.0f);
}

TEST_F(SdlInputTest, LeftMouseButtonIsThePrimaryPointerInDrawablePixels) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200)});
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 880.0f);

    // The button is still down, so a move carries the press along: 110 * 2 = 220, and 1280 - 210 *
    // 2 = 860.
    Feed({MouseMotion(110, 210)});
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 220.0f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 860.0f);

    // No move came before this release, so its own position must be taken over: 120 * 2 = 240.
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 120, 220)});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 240.0f);
}

TEST_F(SdlInputTest, OtherButtonsAndSynthesisedEventsMakeNoPress) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
    } cases[] = {
        {"right button", {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)}},
        {"middle button", {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_MIDDLE)}},
        {"mouse made from a touch",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)}},
        {"touch made from the mouse", {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID)}},
    };
    for (const auto& c : cases) {
        // Each case starts from nothing, with its own translator. A press wrongly accepted in one
        // case would otherwise stay held and make the later cases pass or fail for the wrong
        // reason.
        Input::Reset();
        InputTranslator fresh;
        // Handle returns true even for events that make no press. The result says that the event
        // was one for the translator, not that it changed anything.
        for (const auto& e : c.events) EXPECT_TRUE(fresh.Handle(e, kHiDpi)) << c.what;
        Input::Sample();
        EXPECT_FALSE(Input::PointerDown()) << c.what;
        EXPECT_FALSE(fresh.PointerHeld()) << c.what;
    }
}

TEST_F(SdlInputTest, OneFingerIsOnePressEvenWithSdlsMouseCopyOfIt) {
    // What SDL delivers for one tap when it copies touches to the mouse.
    Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.25f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 180, 160, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::PointerDown());
    // The finger and its mouse copy name the same point: half of 360 is 180, and a quarter of 640
    // is 160. The position alone could not show which was used, so the count of pending events
    // below shows that the copy left nothing waiting for a later frame.
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 360.0f);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 960.0f);
    EXPECT_EQ(Input::PendingCount(), 0u);

    Feed({Finger(SDL_FINGERMOTION, 0.5f, 0.5f), MouseMotion(180, 320, SDL_TOUCH_MOUSEID)});
    // Halfway down the window: 1280 - 0.5 * 1280 = 640.
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, 640.0f);

    Feed({Finger(SDL_FINGERUP, 0.5f, 0.5f),
          MouseButton(SDL_MOUSEBUTTONUP, 180, 320, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PendingCount(), 0u);
}

TEST_F(SdlInputTest, WhileOnePointerIsDownTheOthersAreIgnored) {
    Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1)});
    ASSERT_TRUE(Input::PointerDown());
    // A second finger, and the real mouse, neither press nor move it.
    Feed({Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2), Finger(SDL_FINGERMOTION, 0.2f, 0.2f, 2),
          MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5), MouseMotion(6, 6)});
    EXPECT_FALSE(Input::PointerDown());
    // Still the first finger's 0.5 * 720. The second finger would have given 144 and the mouse 12.
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 360.0f);
    // The second finger's release is not the first's.
    Feed({Finger(SDL_FINGERUP, 0.1f, 0.1f, 2), MouseButton(SDL_MOUSEBUTTONUP, 5, 5)});
    // A release counts only when it comes from the pointer that made the press, so the first
    // finger still holds.
    EXPECT_FALSE(Input::PointerUp());
    EXPECT_TRUE(Input::PointerHeld());
    Feed({Finger(SDL_FINGERUP, 0.5f, 0.5f, 1)});
    EXPECT_TRUE(Input::PointerUp());
    // Now the mouse may press.
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5)});
    EXPECT_TRUE(Input::PointerDown());
    // The rule holds the other way round too: with the mouse down a finger is ignored, and x stays
    // at the mouse's 5 * 2 = 10.
    Feed({Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 1)});
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 10.0f);
}

TEST_F(SdlInputTest, LosingTheFocusReleasesAPressInProgress) {
    Feed({MouseButton(SDL_MOUSEBUTTONDOWN, 100, 100)});
    ASSERT_TRUE(Input::PointerHeld());
    // Without this a button let go outside the window could stay held for good. The release is
    // queued like one from an event, so it shows only after the next Sample, at the last known
    // position of 100 * 2 = 200.
    translator.FocusLost();
    Input::Sample();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, 200.0f);
    // The mouse's own release afterwards changes nothing.
    Feed({MouseButton(SDL_MOUSEBUTTONUP, 100, 100)});
    // The translator no longer holds a press, so the late release finds nothing to end and there
    // is no second PointerUp.
    EXPECT_FALSE(Input::PointerUp());
    translator.FocusLost();  // nothing held: nothing happens
    Input::Sample();
    EXPECT_FALSE(Input::PointerUp());
}

// Several keys may share a name: the keypad's digits go by the same names as the top row, and both
// Enter keys are "Return". A key the engine has no name for gives an empty string.
TEST(SdlKeyNameTest, KeysGoByTheEnginesNames) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    } cases[] = {
        {SDLK_a, "A"},
        {SDLK_z, "Z"},
        {SDLK_0, "0"},
        {SDLK_9, "9"},
        {SDLK_KP_0, "0"},
        {SDLK_KP_7, "7"},
        {SDLK_F1, "F1"},
        {SDLK_F12, "F12"},
        {SDLK_RETURN, "Return"},
        {SDLK_KP_ENTER, "Return"},
        {SDLK_ESCAPE, "Escape"},
        {SDLK_SPACE, "Space"},
        {SDLK_BACKSPACE, "Backspace"},
        {SDLK_LSHIFT, "LeftShift"},
        {SDLK_RCTRL, "RightControl"},
        {SDLK_UP, "Up"},
        {SDLK_PAGEDOWN, "PageDown"},
        {SDLK_MINUS, "Minus"},
        {SDLK_PERIOD, "Period"},
        {SDLK_BACKQUOTE, "BackQuote"},
        {SDLK_QUOTE, "Quote"},
        {SDLK_F13, ""},
        {SDLK_CAPSLOCK, ""},
        {SDLK_MENU, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::sdl::KeyName(c.key), c.name) << c.key;
        // Every name the translator gives is one the engine knows.
        if (*c.name) {
            // The engine must return the name unchanged, which shows that both sides spell it
            // alike. A key sent under another spelling would not be found by code that asks for it
            // by name.
            EXPECT_EQ(Input::KeyName(c.name), c.name);
        }
    }
}

TEST_F(SdlInputTest, KeysPressAndReleaseByNameAndRepeatsAreDropped) {
    Feed({Key(SDL_KEYDOWN, SDLK_l)});
    EXPECT_TRUE(Input::KeyDown("L"));
    // Were repeats taken as presses, KeyDown would be true again here. The key stays held because
    // no release has come.
    Feed({Key(SDL_KEYDOWN, SDLK_l, true), Key(SDL_KEYDOWN, SDLK_l, true)});
    EXPECT_FALSE(Input::KeyDown("L"));
    EXPECT_TRUE(Input::KeyHeld("L"));
    Feed({Key(SDL_KEYUP, SDLK_l)});
    EXPECT_TRUE(Input::KeyUp("L"));
    EXPECT_FALSE(Input::KeyHeld("L"));
    // A key without a name is handled (not passed on) and changes nothing.
    EXPECT_TRUE(translator.Handle(Key(SDL_KEYDOWN, SDLK_CAPSLOCK), kHiDpi));
    Input::Sample();
    EXPECT_TRUE(Input::KeysDown().empty());
}

TEST_F(SdlInputTest, TypedTextIsTextAndNotKeys) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text sits in an array of fixed size inside the event, so it is copied with a limit and
    // always ends in a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "\xE5\xBC\x80");  // 开
    // What a window delivers for one typed "a": the key and its text.
    Feed({Key(SDL_KEYDOWN, SDLK_a), e});
    // Text and keys are kept apart. The text here does not match the key on purpose: the text
    // comes from its own event and is not worked out from the key, and the text event adds no key
    // to the list.
    EXPECT_EQ(Input::TextTyped(), "\xE5\xBC\x80");
    EXPECT_EQ(Input::KeysDown(), std::vector<std::string>{"A"});
    Feed({Key(SDL_KEYUP, SDLK_a)});
    // Typed text lasts for one sample, so a frame without a text event has none.
    EXPECT_EQ(Input::TextTyped(), "");
}

TEST_F(SdlInputTest, WindowEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // False means that the event is not for the translator and is left to the caller, unlike the
    // ignored presses and nameless keys above, which return true.
    EXPECT_FALSE(translator.Handle(e, kHiDpi));
    e.type = SDL_QUIT;
    EXPECT_FALSE(translator.Handle(e, kHiDpi));
}
