/*
 * Feeds the engine's input from SDL events in two steps: a PointerSpace measured from the window
 * converts positions, and InputTranslator::Handle decides which events become eng::Input calls.
 * The state behind that choice is owner_, which a press claims and the same device's release gives
 * back, with touch_ and finger_ naming the finger while one owns it. FocusLost ends a press
 * through the same owner_, so a release that arrives later finds no owner and is dropped.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"

namespace eng::sdl {

// With no window the result stays 1 by 1, so both conversions still have sizes they can divide by.
PointerSpace PointerSpace::Of(SDL_Window* window) {
    PointerSpace s;
    if (!window) return s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    // The renderer's own output size is preferred because it is the size the drawing uses; the
    // window's pixel size stands in when there is no renderer or the query fails.
    if (!renderer || SDL_GetRendererOutputSize(renderer, &s.drawableWidth, &s.drawableHeight) != 0)
        SDL_GetWindowSizeInPixels(window, &s.drawableWidth, &s.drawableHeight);
    s.windowWidth = std::max(s.windowWidth, 1);
    s.windowHeight = std::max(s.windowHeight, 1);
    s.drawableWidth = std::max(s.drawableWidth, 1);
    s.drawableHeight = std::max(s.drawableHeight, 1);
    return s;
}

// Scales points to pixels, then turns y over. With an 800x600 window and a 1600x1200 drawable, the
// point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vector2 PointerSpace::FromWindowPoint(float x, float y) const {
    float sx = float(drawableWidth) / float(std::max(windowWidth, 1));
    float sy = float(drawableHeight) / float(std::max(windowHeight, 1));
    return {x * sx, float(drawableHeight) - y * sy};
}

// On a 1600x1200 drawable, the touch (0.25, 0.25) becomes (400, 900).
Vector2 PointerSpace::FromNormalized(float x, float y) const {
    return {x * float(drawableWidth), (1.0f - y) * float(drawableHeight)};
}

namespace {

// The keys with names of their own (letters, digits and F keys are counted).
constexpr std::pair<SDL_Keycode, const char*> kKeyNames[] = {
    {SDLK_KP_0, "0"},
    {SDLK_SPACE, "Space"},
    {SDLK_RETURN, "Return"},
    {SDLK_KP_ENTER, "Return"},
    {SDLK_ESCAPE, "Escape"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_DELETE, "Delete"},
    {SDLK_INSERT, "Insert"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_LSHIFT, "LeftShift"},
    {SDLK_RSHIFT, "RightShift"},
    {SDLK_LCTRL, "LeftControl"},
    {SDLK_RCTRL, "RightControl"},
    {SDLK_LALT, "LeftAlt"},
    {SDLK_RALT, "RightAlt"},
    {SDLK_MINUS, "Minus"},
    {SDLK_KP_MINUS, "Minus"},
    {SDLK_EQUALS, "Equals"},
    {SDLK_COMMA, "Comma"},
    {SDLK_PERIOD, "Period"},
    {SDLK_KP_PERIOD, "Period"},
    {SDLK_SLASH, "Slash"},
    {SDLK_BACKSLASH, "Backslash"},
    {SDLK_SEMICOLON, "Semicolon"},
    {SDLK_QUOTE, "Quote"},
    {SDLK_LEFTBRACKET, "LeftBracket"},
    {SDLK_RIGHTBRACKET, "RightBracket"},
    {SDLK_BACKQUOTE, "BackQuote"},
};

}  // namespace

// The range tests count from the first key of a run, which works because SDL numbers those keys
// consecutively: SDLK_F5 is four past SDLK_F1 and gives "F5". Keypad 0 comes after keypad 9 in
// SDL's order, so it has a table entry instead.
std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    for (const auto& [code, name] : kKeyNames)
        if (code == key) return name;
    return "";
}

bool InputTranslator::Handle(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger speaks for itself
            // Other buttons are reported as handled but never reach the engine.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vector2 p = space.FromWindowPoint(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (owner_ != Owner::None) return true;
                owner_ = Owner::Mouse;
                Input::InjectPointerDown(p.x, p.y);
            } else {
                // A mouse release while a finger holds the pointer must not end the finger's
                // press.
                if (owner_ != Owner::Mouse) return true;
                owner_ = Owner::None;
                Input::InjectPointerUp(p.x, p.y);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // Motion passes with no button down too, so hovering works; it is held back only while
            // a finger owns the pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return true;
            Vector2 p = space.FromWindowPoint(float(e.motion.x), float(e.motion.y));
            Input::InjectPointerMove(p.x, p.y);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;  // made up from the mouse
            Vector2 p = space.FromNormalized(e.tfinger.x, e.tfinger.y);
            // Both ids must match, since a finger id is compared within its touch device.
            bool mine =
                owner_ == Owner::Finger && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_;
            if (e.type == SDL_FINGERDOWN) {
                if (owner_ != Owner::None) return true;
                owner_ = Owner::Finger;
                touch_ = e.tfinger.touchId;
                finger_ = e.tfinger.fingerId;
                Input::InjectPointerDown(p.x, p.y);
            } else if (mine && e.type == SDL_FINGERMOTION) {
                Input::InjectPointerMove(p.x, p.y);
            } else if (mine) {
                owner_ = Owner::None;
                Input::InjectPointerUp(p.x, p.y);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key repeats its down event; dropping the repeats leaves one down for one
            // press.
            if (e.key.repeat) return true;
            std::string name = KeyName(e.key.keysym.sym);
            if (name.empty()) return true;
            if (e.type == SDL_KEYDOWN)
                Input::InjectKeyDown(name);
            else
                Input::InjectKeyUp(name);
            return true;
        }
        case SDL_TEXTINPUT:
            Input::InjectText(e.text.text);
            return true;
        default:
            return false;
    }
}

// Does nothing without a press, so it can be called on any loss of focus.
void InputTranslator::FocusLost() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    Input::InjectPointerUp();
}

}  // namespace eng::sdl
