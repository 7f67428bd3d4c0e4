#pragma once
// Turns the window's SDL events into the engine's input (eng::Input).
//
// The primary pointer is mouse button 1 or one finger on a touch screen,
// whichever goes down first while neither is down; the other is ignored
// until it is released, so a finger is always exactly one press. SDL's
// mouse events synthesised from touches (and its touches synthesised from
// the mouse) are dropped for the same reason. Positions are converted from
// window points (top-left origin) to drawable pixels with the engine's
// bottom-left origin, so a HiDPI window reports the pixels the renderer
// draws. Keys go by the engine's key names; a key without one is ignored.
// Typed text (SDL_TEXTINPUT) is the engine's typed text
// (Input::InjectText), separate from the keys, so a character is typed once.
#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace eng::sdl {

// The window's size in points and its drawable size in pixels.
struct PointerSpace {
    int windowWidth = 1;
    int windowHeight = 1;
    int drawableWidth = 1;
    int drawableHeight = 1;

    static PointerSpace Of(SDL_Window* window);
    // A point in window coordinates (points, origin top left) as drawable
    // pixels from the bottom left.
    Vector2 FromWindowPoint(float x, float y) const;
    // A touch position (0..1 of the window, origin top left) likewise.
    Vector2 FromNormalized(float x, float y) const;
};

// The engine's name of a key ("A", "Return", "LeftShift"), "" for a key
// the engine has no name for.
std::string KeyName(SDL_Keycode key);

class InputTranslator {
public:
    // Feeds one event to eng::Input. True when the event was pointer, key
    // or text input (handled or deliberately dropped).
    bool Handle(const SDL_Event& event, const PointerSpace& space);
    // The window lost the focus: a press in progress is released where the
    // pointer last was, so nothing stays held.
    void FocusLost();

    bool PointerHeld() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Mouse, Finger };
    Owner owner_ = Owner::None;
    SDL_TouchID touch_ = 0;
    SDL_FingerID finger_ = 0;
};

}  // namespace eng::sdl
