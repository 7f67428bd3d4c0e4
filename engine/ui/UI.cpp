/*
 * Turns sampled pointer and key state into widget callbacks. The frame hook hands input first to
 * ProcessPointer, then to ProcessKeys. A hit test rebuilds the draw list from the scene, walks it
 * backwards, and climbs from the graphic it finds to an enabled selectable. One shared EventState
 * carries the pressed widget, the focused field and the press flags from frame to frame. It holds
 * the widgets as Watched pointers, because a widget can be destroyed between two frames or by a
 * handler.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/internal/Context.h"

// Defined with the scripts' registrations (ENG_REGISTER_COMPONENT_AS).
#define ENG_UI_SCRIPTS(X) X(Canvas) X(CanvasScaler) X(RectTransform) X(Image) X(RawImage) X(Text) \
    X(Button) X(InputField) X(Scrollbar) X(ScrollRect) X(RectMask2D)
#define ENG_UI_DECLARE(Name) void EngLinkComponent_##Name();
ENG_UI_SCRIPTS(ENG_UI_DECLARE)

namespace eng {
namespace {

// A script pointer that reads none once the script is destroyed or freed.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(T* p) : ptr_(p), life_(p ? p->Life() : std::weak_ptr<void>()) {}  // NOLINT
    // Expiry is tested before IsDestroyed because calling through ptr_ after the memory is freed
    // would be undefined.
    T* get() const { return ptr_ && !life_.expired() && !ptr_->IsDestroyed() ? ptr_ : nullptr; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<void> life_;
};

struct EventState {
    Watched<Selectable> pressed;
    Watched<InputField> focused;
    Vector2 lastPosition;
    bool hooked = false;
    bool pressDispatched = false;  // a press went through ProcessPointer
    bool pressOverWidget = false;  // ... and it was the interface's
};

EventState& State() { return internal::Slot<EventState>(); }

// An inactive node cuts off its whole subtree, while a disabled graphic drops only itself. A
// nested canvas is walked like any other node, so its sortingOrder plays no part.
void Collect(Node* node, std::vector<Graphic*>& out) {
    if (!node->ActiveInHierarchy()) return;
    for (Graphic* g : node->GetComponents<Graphic>())
        if (g->IsActiveAndEnabled()) out.push_back(g);
    for (std::size_t i = 0; i < node->ChildCount(); ++i) Collect(node->GetChild(i), out);
}

bool Hits(const Graphic* g, Vector2 screenPoint) {
    if (!g->TakesTouches()) return false;
    return g->rectTransform()->ContainsScreenPoint(screenPoint);
}

// A disabled selectable does not end the climb: an enabled one further up gets the touch. A null
// graphic gives null, so a missed raycast can be passed straight in.
Selectable* OwnerOf(const Graphic* g) {
    for (Node* n = g ? g->node() : nullptr; n; n = n->Parent())
        for (Selectable* s : n->GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

// Editing keys of a focused field; characters come only from typed text,
// so a backend that reports a key and its character types it once.
void ProcessKeys() {
    InputField* field = State().focused.get();
    if (!field) return;
    const NodeRef node = field->nodeRef();
    const std::string_view typed = Input::TextTyped();
    if (!typed.empty()) field->ProcessText(typed);
    // Focus is read again before each key because the ProcessText before it may have moved it; the
    // key then goes to the field focused now.
    if (Input::KeyDown("Backspace") && node && (field = State().focused.get())) field->ProcessText("\b");
    if (Input::KeyDown("Return") && node && (field = State().focused.get())) field->ProcessText("\n");
}

// Pointer first: a press that ends an edit does so before this frame's typed text is delivered.
void FrameHook(float) {
    UI::ProcessPointer(Input::PointerDown(), Input::PointerUp(), Input::PointerHeld(), Input::PointerPosition());
    ProcessKeys();
}

}  // namespace

std::vector<Canvas*> UI::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : Scene::FindComponents<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // Needs a stable sort: canvases A, B, C with orders 1, 0, 1 must give B, A, C, and std::sort
    // could put C before A.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

std::vector<Graphic*> UI::DrawList() {
    std::vector<Graphic*> out;
    for (Canvas* c : RootCanvases()) Collect(c->node(), out);
    return out;
}

std::vector<Graphic*> UI::RaycastAll(Vector2 screenPoint) {
    std::vector<Graphic*> hits;
    const std::vector<Graphic*> drawn = DrawList();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (Hits(*it, screenPoint)) hits.push_back(*it);
    return hits;
}

Graphic* UI::Raycast(Vector2 screenPoint) {
    const std::vector<Graphic*> drawn = DrawList();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if (Hits(*it, screenPoint)) return *it;
    return nullptr;
}

bool UI::IsPointerOverWidget(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

bool UI::IsPointerOverWidget() {
    const EventState& st = State();
    // pressDispatched stays set after the release, so the held and up tests are what limit the
    // stored answer to the press itself.
    if (st.pressDispatched && (Input::PointerHeld() || Input::PointerUp())) return st.pressOverWidget;
    return IsPointerOverWidget(Input::PointerPosition());
}

bool UI::PressOverWidget() {
    const EventState& st = State();
    return st.pressDispatched && st.pressOverWidget;
}

Selectable* UI::SelectableAt(Vector2 screenPoint) { return OwnerOf(Raycast(screenPoint)); }

// down and up may both be true: a tap within one frame is pressed, released and clicked in a
// single call. The frame of a press sends no OnDrag.
void UI::ProcessPointer(bool down, bool up, bool held, Vector2 position) {
    EventState& st = State();
    if (down) {
        Graphic* hit = Raycast(position);
        st.pressDispatched = true;
        st.pressOverWidget = hit != nullptr;
        Selectable* target = OwnerOf(hit);
        // Runs before the new press is delivered, so the old field's onEndEdit comes ahead of
        // OnPointerDown. Pressing the focused field itself keeps its edit open.
        if (InputField* focused = st.focused.get(); focused && focused != target) SetFocus(nullptr);
        st.pressed = target;
        if (target) target->OnPointerDown(position);
    } else if (held && position != st.lastPosition) {
        if (Selectable* p = st.pressed.get()) p->OnDrag(position);
    }
    // Stored on every call, pressed or not, so a drag is measured against the previous call and
    // not against the point of the press.
    st.lastPosition = position;
    if (up) {
        Selectable* pressed = st.pressed.get();
        // Cleared before the handlers run, so Pressed() already reads none inside OnPointerUp and
        // OnPointerClick.
        st.pressed = nullptr;
        if (pressed) {
            pressed->OnPointerUp(position);
            // The pointer-up may have switched widgets off: look again.
            if (pressed->IsActiveAndEnabled() && SelectableAt(position) == pressed)
                pressed->OnPointerClick(position);
        }
    }
}

Selectable* UI::Pressed() { return State().pressed.get(); }

InputField* UI::Focused() { return State().focused.get(); }

void UI::SetFocus(InputField* field) {
    EventState& st = State();
    InputField* old = st.focused.get();
    if (old == field) return;
    // Stored before the listeners run, so Focused() gives them the new field and a nested SetFocus
    // does not end the old edit twice.
    st.focused = field;
    if (old) old->onEndEdit.Invoke(old->text());
}

void UI::TypeText(std::string_view text) {
    if (InputField* f = Focused()) f->ProcessText(text);
}

void UI::EnsureFrameHook() {
    EventState& st = State();
    if (st.hooked) return;
    st.hooked = true;
    Engine::AddFrameHook(FramePhase::BeforeScripts, FrameHook);
}

void UI::LinkComponents() {
#define ENG_UI_CALL(Name) ::EngLinkComponent_##Name();
    ENG_UI_SCRIPTS(ENG_UI_CALL)
}

// Drops the focus without running onEndEdit, unlike SetFocus(nullptr). hooked is kept, since the
// frame hook stays installed and a second one would dispatch each press twice.
void UI::Reset() {
    EventState& st = State();
    st.pressed = nullptr;
    st.focused = nullptr;
    st.lastPosition = {};
    st.pressDispatched = false;
    st.pressOverWidget = false;
}

}  // namespace eng
