#pragma once
// Pointer and keyboard input, sampled once per frame.
//
// Events (from the desktop player's window, from tests, from scripted
// sessions) are queued with the Inject calls and taken into the frame state
// at the start of the next frame, in the frame loop's Input phase, before
// any script runs. Within one frame the state is fixed:
//
//   PointerDown()  the primary pointer went down in this frame
//   PointerUp()    it went up in this frame
//   PointerHeld()  it is down at the end of the sampled events
//   PointerPosition()  its latest position, screen pixels from the bottom left
//
// and the same for keys by name (KeyDown / KeyUp / KeyHeld). A press and a
// release queued before the same frame both show in that frame (a quick
// tap: down and up true, held false). An event that would repeat an edge
// already seen in the frame (a second press, or a press after a release) is
// kept, with everything queued after it, for the next frame, so every frame
// shows at most one press followed by at most one release of each.
// A press while already held and a release while not held are ignored
// (key auto-repeat, stray releases); their position still counts.
//
// Key names (case-insensitive on input, reported as written here):
//   letters "A".."Z", digits "0".."9", "F1".."F12",
//   "Space", "Return" (also "Enter"), "Escape" (also "Esc"), "Tab",
//   "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
//   "Up", "Down", "Left", "Right",
//   "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
//   "RightAlt", "Minus", "Equals", "Comma", "Period", "Slash", "Backslash",
//   "Semicolon", "Quote", "LeftBracket", "RightBracket", "BackQuote".
// An unknown name is refused with a warning when injected and reads false.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Input {
public:
    // ---- the frame state
    static bool PointerDown();
    static bool PointerUp();
    static bool PointerHeld();
    static Vector2 PointerPosition();
    // The pointer position as (x, y, 0).
    static Vector3 MousePosition();

    static bool KeyDown(std::string_view name);
    static bool KeyUp(std::string_view name);
    static bool KeyHeld(std::string_view name);
    // Keys pressed in this frame, in the order they were pressed.
    static std::vector<std::string> KeysDown();
    // Text typed in this frame (UTF-8), from InjectText. Key presses are a
    // separate input: a key never types a character, so a backend that
    // delivers both a key and its text types it once.
    static std::string_view TextTyped();

    // ---- feeding events (taken in at the next frame)
    static void InjectPointerDown(float x, float y);
    static void InjectPointerMove(float x, float y);
    static void InjectPointerUp(float x, float y);
    // A release where the pointer last was.
    static void InjectPointerUp();
    // A press and release of the key, both seen in the next frame.
    static void InjectKey(std::string_view name);
    static void InjectKeyDown(std::string_view name);
    static void InjectKeyUp(std::string_view name);
    // Typed text (a window's text-input event), seen in the next frame.
    static void InjectText(std::string_view utf8);

    // The canonical name of a key ("g" -> "G", "enter" -> "Return"), or ""
    // for an unknown name.
    static std::string KeyName(std::string_view name);

    // Takes the queued events into the frame state. The frame loop calls it
    // once per frame (installed by the first use of Input); it may also be
    // called by hand when no frame loop runs.
    static void Sample();
    // Forgets every queued event and the whole state (tests).
    static void Reset();
    // Events waiting for a later frame.
    static std::size_t PendingCount();
};

}  // namespace eng
