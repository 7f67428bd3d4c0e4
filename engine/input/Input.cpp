/*
 * Turns queued pointer, key and text events into a state that holds for one frame. The Inject
 * calls append to a queue; Sample clears the last frame's edges and applies events in order until
 * one would have to repeat an edge. Queries read the result, sampling first if the current tick
 * has not done so. The first injection or query installs Sample as a hook in the frame loop's
 * Input phase. All of it works on the single State returned by S().
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/internal/Context.h"

namespace eng {
namespace {

enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text };

struct Event {
    Kind kind;
    // Read only for a pointer release: false leaves the pointer where it was.
    bool hasPosition = true;
    Vector2 position;
    // The canonical key name, or the typed text when the kind is Text.
    std::string key;
};

struct State {
    std::deque<Event> queue;
    // The down and up flags, keysDown, keysUp and textTyped last for one sample; the held state
    // and the position carry over.
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    Vector2 pointerPosition;
    std::vector<std::string> keysDown;
    std::vector<std::string> keysUp;
    std::vector<std::string> keysHeld;
    std::string textTyped;
    // Starts at -1, which no frame count equals, so the first query inside a tick is sure to
    // sample if the hook has not.
    std::int64_t sampledFrame = -1;
    bool hooked = false;
};

State& S() { return internal::Slot<State>(); }

bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

void EnsureHooked() {
    State& s = S();
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddFrameHook(FramePhase::Input, [](float) { Input::Sample(); });
}

// Queries made inside a frame whose Input phase did not sample (the hook was
// cleared) sample first, so a frame never shows a stale state.
void SyncFrame() {
    EnsureHooked();
    // Outside a tick a query shows the last sampled state and leaves the queue alone. Sample
    // records the frame number, so later queries in the same frame do not sample again.
    if (Engine::InTick() && S().sampledFrame != Time::frameCount) Input::Sample();
}

// Maps lower-case names to their canonical spelling; built once, on first use.
const std::map<std::string, std::string>& KeyTable() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> t;
        auto add = [&t](const std::string& canonical) {
            std::string lower = canonical;
            // tolower is undefined for negative values, which a plain char may hold, hence the
            // cast to unsigned char.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            t[lower] = canonical;
        };
        for (char c = 'A'; c <= 'Z'; ++c) add(std::string(1, c));
        for (char c = '0'; c <= '9'; ++c) add(std::string(1, c));
        for (int i = 1; i <= 12; ++i) add("F" + std::to_string(i));
        for (const char* name :
             {"Space", "Return", "Escape", "Tab", "Backspace", "Delete", "Insert", "Home", "End", "PageUp",
              "PageDown", "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl",
              "RightControl", "LeftAlt", "RightAlt", "Minus", "Equals", "Comma", "Period", "Slash",
              "Backslash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "BackQuote"})
            add(name);
        // Aliases go in directly, because add() can only map a name to itself.
        t["enter"] = "Return";
        t["esc"] = "Escape";
        return t;
    }();
    return table;
}

void Queue(Event e) {
    EnsureHooked();
    S().queue.push_back(std::move(e));
}

void QueueKey(Kind kind, std::string_view name) {
    std::string key = Input::KeyName(name);
    if (key.empty()) {
        Log::Warning("Input: unknown key name \"" + std::string(name) + "\"");
        return;
    }
    Queue({kind, false, {}, key});
}

// Applies one event; false when it belongs to the next frame.
bool Apply(State& s, const Event& e) {
    switch (e.kind) {
        case Kind::PointerDown:
            // For press, release, press queued together, the second press finds pointerUp set and
            // waits. The next Sample clears that flag before applying events, so the press gets
            // through then.
            if (!s.pointerHeld && s.pointerUp) return false;
            s.pointerPosition = e.position;
            // A press while held moves the pointer but makes no new edge.
            if (!s.pointerHeld) {
                s.pointerHeld = true;
                s.pointerDown = true;
            }
            return true;
        case Kind::PointerMove:
            s.pointerPosition = e.position;
            return true;
        case Kind::PointerUp:
            if (e.hasPosition) s.pointerPosition = e.position;
            if (s.pointerHeld) {
                s.pointerHeld = false;
                s.pointerUp = true;
            }
            return true;
        case Kind::KeyDown: {
            const bool held = Contains(s.keysHeld, e.key);
            // Only a release of the same key holds a press back: A up then B down fit in one
            // frame, A up then A down take two.
            if (!held && Contains(s.keysUp, e.key)) return false;
            if (!held) {
                s.keysHeld.push_back(e.key);
                s.keysDown.push_back(e.key);
            }
            return true;
        }
        case Kind::Text:
            // Several text events in one frame are joined in queue order.
            s.textTyped += e.key;
            return true;
        case Kind::KeyUp: {
            auto it = std::find(s.keysHeld.begin(), s.keysHeld.end(), e.key);
            if (it != s.keysHeld.end()) {
                s.keysHeld.erase(it);
                s.keysUp.push_back(e.key);
            }
            return true;
        }
    }
    return true;
}

// Querying an unknown name is silent; the warning comes only from QueueKey.
bool KeyIn(const std::vector<std::string>& list, std::string_view name) {
    const std::string key = Input::KeyName(name);
    return !key.empty() && Contains(list, key);
}

}  // namespace

// The comma operator runs SyncFrame first, so the value is read from the state it may just have
// refreshed. The queries below rely on the same order.
bool Input::PointerDown() { return SyncFrame(), S().pointerDown; }
bool Input::PointerUp() { return SyncFrame(), S().pointerUp; }
bool Input::PointerHeld() { return SyncFrame(), S().pointerHeld; }
Vector2 Input::PointerPosition() { return SyncFrame(), S().pointerPosition; }
Vector3 Input::MousePosition() {
    const Vector2 p = PointerPosition();
    return {p.x, p.y, 0.0f};
}

bool Input::KeyDown(std::string_view name) { return SyncFrame(), KeyIn(S().keysDown, name); }
bool Input::KeyUp(std::string_view name) { return SyncFrame(), KeyIn(S().keysUp, name); }
bool Input::KeyHeld(std::string_view name) { return SyncFrame(), KeyIn(S().keysHeld, name); }
std::vector<std::string> Input::KeysDown() { return SyncFrame(), S().keysDown; }
// The view points into the shared state, so it holds only until the next Sample or Reset; copy the
// text to keep it longer.
std::string_view Input::TextTyped() { return SyncFrame(), std::string_view(S().textTyped); }

void Input::InjectPointerDown(float x, float y) { Queue({Kind::PointerDown, true, {x, y}, {}}); }
void Input::InjectPointerMove(float x, float y) { Queue({Kind::PointerMove, true, {x, y}, {}}); }
void Input::InjectPointerUp(float x, float y) { Queue({Kind::PointerUp, true, {x, y}, {}}); }
void Input::InjectPointerUp() { Queue({Kind::PointerUp, false, {}, {}}); }

void Input::InjectKey(std::string_view name) {
    // The press must be queued first. The other way round, the release of a key not held would be
    // ignored and the key would stay held.
    InjectKeyDown(name);
    InjectKeyUp(name);
}
void Input::InjectKeyDown(std::string_view name) { QueueKey(Kind::KeyDown, name); }
void Input::InjectKeyUp(std::string_view name) { QueueKey(Kind::KeyUp, name); }
void Input::InjectText(std::string_view utf8) {
    if (!utf8.empty()) Queue({Kind::Text, false, {}, std::string(utf8)});
}

std::string Input::KeyName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto& table = KeyTable();
    auto it = table.find(lower);
    return it == table.end() ? std::string() : it->second;
}

// An event that Apply refuses stays at the front of the queue, since only accepted ones are
// popped. With the edges cleared first, the front event is always accepted, so each call takes in
// at least one waiting event and the queue cannot get stuck.
void Input::Sample() {
    State& s = S();
    s.sampledFrame = Time::frameCount;
    s.pointerDown = false;
    s.pointerUp = false;
    s.keysDown.clear();
    s.keysUp.clear();
    s.textTyped.clear();
    while (!s.queue.empty() && Apply(s, s.queue.front())) s.queue.pop_front();
}

void Input::Reset() {
    State& s = S();
    // The hook stays installed in the engine across a reset. Losing this flag would make the next
    // use add a second one.
    const bool hooked = s.hooked;
    s = State();
    s.hooked = hooked;
}

std::size_t Input::PendingCount() { return S().queue.size(); }

}  // namespace eng
