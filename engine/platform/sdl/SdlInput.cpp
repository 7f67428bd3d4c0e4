#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"

namespace eng::sdl {

PointerSpace PointerSpace::Of(SDL_Window* window) {
    PointerSpace s;
    if (!window) return s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    if (!renderer || SDL_GetRendererOutputSize(renderer, &s.drawableWidth, &s.drawableHeight) != 0)
        SDL_GetWindowSizeInPixels(window, &s.drawableWidth, &s.drawableHeight);
    s.windowWidth = std::max(s.windowWidth, 1);
    s.windowHeight = std::max(s.windowHeight, 1);
    s.drawableWidth = std::max(s.drawableWidth, 1);
    s.drawableHeight = std::max(s.drawableHeight, 1);
    return s;
}

Vector2 PointerSpace::FromWindowPoint(float x, float y) const {
    float sx = float(drawableWidth) / float(std::max(windowWidth, 1));
    float sy = float(drawableHeight) / float(std::max(windowHeight, 1));
    return {x * sx, float(drawableHeight) - y * sy};
}

Vector2 PointerSpace::FromNormalized(float x, float y) const {
    return {x * float(drawableWidth), (1.0f - y) * float(drawableHeight)};
}

std::string KeyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, char('0' + (key - SDLK_0)));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return std::string(1, char('1' + (key - SDLK_KP_1)));
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(1 + (key - SDLK_F1));
    switch (key) {
        case SDLK_KP_0: return "0";
        case SDLK_SPACE: return "Space";
        case SDLK_RETURN: case SDLK_KP_ENTER: return "Return";
        case SDLK_ESCAPE: return "Escape";
        case SDLK_TAB: return "Tab";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_DELETE: return "Delete";
        case SDLK_INSERT: return "Insert";
        case SDLK_HOME: return "Home";
        case SDLK_END: return "End";
        case SDLK_PAGEUP: return "PageUp";
        case SDLK_PAGEDOWN: return "PageDown";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        case SDLK_MINUS: case SDLK_KP_MINUS: return "Minus";
        case SDLK_EQUALS: return "Equals";
        case SDLK_COMMA: return "Comma";
        case SDLK_PERIOD: case SDLK_KP_PERIOD: return "Period";
        case SDLK_SLASH: return "Slash";
        case SDLK_BACKSLASH: return "Backslash";
        case SDLK_SEMICOLON: return "Semicolon";
        case SDLK_QUOTE: return "Quote";
        case SDLK_LEFTBRACKET: return "LeftBracket";
        case SDLK_RIGHTBRACKET: return "RightBracket";
        case SDLK_BACKQUOTE: return "BackQuote";
        default: return "";
    }
}

bool InputTranslator::Handle(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the finger speaks for itself
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vector2 p = space.FromWindowPoint(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (owner_ != Owner::None) return true;
                owner_ = Owner::Mouse;
                Input::InjectPointerDown(p.x, p.y);
            } else {
                if (owner_ != Owner::Mouse) return true;
                owner_ = Owner::None;
                Input::InjectPointerUp(p.x, p.y);
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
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
            bool mine = owner_ == Owner::Finger && e.tfinger.touchId == touch_ && e.tfinger.fingerId == finger_;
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

void InputTranslator::FocusLost() {
    if (owner_ == Owner::None) return;
    owner_ = Owner::None;
    Input::InjectPointerUp();
}

}  // namespace eng::sdl
