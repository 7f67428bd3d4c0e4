/*
 * Sends pointer events to the session, either at pixels given in the script or at the centre of a
 * named interface node. The raw commands rely on CheckPoint having accepted their words. A click
 * first asks ClickPoint whether a touch there would reach the node, and sends nothing when it
 * would not.
 */
#include "app/session/PointerCommands.h"

#include <cstdio>

#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UI.h"

namespace session {

namespace {

// Ignores the parse results, so the words must have passed CheckPoint.
eng::Vector2 PointOf(const std::vector<std::string>& w) {
    double x = 0;
    double y = 0;
    ParseFloat(w[1], &x);
    ParseFloat(w[2], &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// %g prints six significant digits at most, so both numbers fit the buffer with room to spare.
std::string Pixels(eng::Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

}  // namespace

std::string CheckPoint(const std::vector<std::string>& w) {
    double x = 0;
    double y = 0;
    if (!ParseFloat(w[1], &x) || !ParseFloat(w[2], &y) || std::abs(x) > 1e6 || std::abs(y) > 1e6)
        return "a screen point is two numbers of pixels, not " + w[1] + " " + w[2];
    return "";
}

std::string RunPress(Session& s, const std::vector<std::string>& w) {
    s.Press(PointOf(w));
    return "";
}

std::string RunMove(Session& s, const std::vector<std::string>& w) {
    s.Move(PointOf(w));
    return "";
}

std::string RunRelease(Session& s, const std::vector<std::string>& w) {
    s.Release(PointOf(w));
    return "";
}

// Press and release are separate events at the same pixel, so there is no movement between them.
std::string RunTap(Session& s, const std::vector<std::string>& w) {
    eng::Vector2 p = PointOf(w);
    s.Press(p);
    s.Release(p);
    return "";
}

// Tests run from the node itself to what lies over it, and the first failure is returned. *point
// is set once the rectangle is known, so it may hold a value even when a reason comes back.
std::string ClickPoint(const std::string& path, eng::Vector2* point) {
    eng::Node* node = eng::Scene::Find(path);
    if (!node) return "there is no node " + path;
    if (!node->ActiveInHierarchy()) return path + " is not shown";
    auto* rect = node->GetComponent<eng::RectTransform>();
    if (!rect) return path + " is no interface node (it has no RectTransform)";
    eng::Rect onScreen = rect->ScreenRect();
    *point = onScreen.center();
    eng::Rect screen(0, 0, static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height));
    if (!screen.Contains(*point)) return path + " has its centre " + Pixels(*point) + " off the screen";
    // The hit test sees only the graphic that takes the touch at this point, so a node covered at
    // its centre fails even if its edges are free.
    eng::Graphic* hit = eng::UI::Raycast(*point);
    if (!hit) return "nothing takes a touch at the centre of " + path + " " + Pixels(*point);
    // The touch reaches the node when it lands on a graphic within it, or
    // when the widget that takes it contains the node (a button's label).
    if (hit->node()->IsChildOf(node)) return "";
    // Covers a label inside a button: the hit may be the button's background, which is not within
    // the label, but the button owns the touch and contains the label.
    eng::Selectable* owner = eng::UI::SelectableAt(*point);
    if (owner && node->IsChildOf(owner->node())) return "";
    return "another widget takes the touch at the centre of " + path + " " + Pixels(*point) + ": " +
           (owner ? owner->node() : hit->node())->Path();
}

std::string RunClick(Session& s, const std::vector<std::string>& w) {
    // Words keep their quotes when split, and a node path with spaces has to be quoted in the
    // script.
    std::string path = Unquote(w[1]);
    eng::Vector2 point;
    std::string why = ClickPoint(path, &point);
    if (!why.empty()) return why;
    // The point is not worked out again for the release, so both events hit the same pixel even if
    // the press moves the node.
    s.Press(point);
    s.Release(point);
    return "";
}

}  // namespace session
