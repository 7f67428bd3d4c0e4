#pragma once
// The UI event system: drawing order, hit testing and the pointer's clicks.
//
// Drawing order: root canvases by sortingOrder (equal orders in scene
// order); within a canvas, depth first: a node's graphics before its
// children, earlier siblings before later ones. Only graphics whose node is
// active in hierarchy and whose script is enabled are drawn.
//
// Hit testing: the topmost graphic in drawing order (the last drawn) whose
// rectangle contains the screen point and that takes touches
// (raycastTarget set). A graphic with raycastTarget false never stops a
// touch: what lies below it is hit instead.
//
// Events: once per frame (frame phase BeforeScripts, after eng::Input has
// sampled the pointer, before the scripts' Update) the pointer's press and
// release are dispatched. A press goes to the selectable owning the hit (the
// nearest at or above the hit graphic's node); its release calls that
// selectable's OnPointerUp and, when the release is over the same
// selectable, OnPointerClick. Moves while held call OnDrag. A press
// elsewhere ends the edit of a focused text field.
//
// Keys while a text field is focused: "Backspace" deletes, "Return" ends
// the edit. Characters come only from typed text (Input::InjectText,
// UI::TypeText), never from key presses.
//
// The frame hook is installed by the first canvas, graphic or selectable to
// wake (or by EnsureFrameHook).
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Canvas;
class Graphic;
class Selectable;
class InputField;

class UI {
public:
    // Root canvases in drawing order.
    static std::vector<Canvas*> RootCanvases();
    // Every drawn graphic, first drawn first.
    static std::vector<Graphic*> DrawList();

    // The topmost graphic taking touches at the point (screen pixels), or none.
    static Graphic* Raycast(Vector2 screenPoint);
    // Every graphic taking touches at the point, topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);
    // Whether the point is over a widget that takes touches, so that a press
    // there is the interface's and not the game world's.
    static bool IsPointerOverWidget(Vector2 screenPoint);
    // At eng::Input's pointer: while the pointer is held and in the frame
    // of its release, whether its press went to the interface (decided when
    // the press was dispatched and kept for the whole press, so a button
    // that hides itself on click still reads as the interface's on
    // release); otherwise whether the pointer is over a widget now.
    static bool IsPointerOverWidget();
    // Whether the current (or just released) press belongs to the
    // interface; false when no press was dispatched yet.
    static bool PressOverWidget();
    // The selectable that owns a touch at the point, or none.
    static Selectable* SelectableAt(Vector2 screenPoint);

    // One frame of pointer state; the frame hook calls it with eng::Input's.
    static void ProcessPointer(bool down, bool up, bool held, Vector2 position);
    // The selectable the pointer went down on, while it is held.
    static Selectable* Pressed();

    // The focused text field, or none.
    static InputField* Focused();
    // Focuses a field (none: no field); the field that loses the focus ends
    // its edit (its onEndEdit runs).
    static void SetFocus(InputField* field);
    // Text typed on a keyboard, into the focused field.
    static void TypeText(std::string_view text);

    static void EnsureFrameHook();
    // Makes sure every UI script is linked into the program, so templates
    // can name them all ("Canvas", "CanvasScaler", "RectTransform", "Image",
    // "RawImage", "Text", "Button", "InputField", "Scrollbar", "ScrollRect");
    // calling it at start-up is enough.
    static void LinkComponents();
    // Forgets the pressed selectable and the focus (tests).
    static void Reset();
};

}  // namespace eng
