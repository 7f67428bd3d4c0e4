/*
 * Builds a fixed node tree from constants alone, which makes one run comparable with the next.
 * BuildSteadyScene makes the camera, the board and then the canvas; the helpers in detail stack up
 * the interface, with Widget giving the bare rectangle that labels, buttons and whole screens
 * start from. The board's people and home pads come from two JSON templates, parsed once and
 * instantiated on chosen cells. The caller gets plain pointers to the main nodes.
 */
#pragma once
// A scene the size of a real game frame, for the steady-frame allocation
// test and the benchmark: a camera over a board of 48 cells (8 × 6) with
// pieces, home pads that blink, a particle effect, and a canvas holding
// every screen (the game screen shown with its bar, star slots, buttons and
// a scrolling log; the start, loading, settings, level-complete and
// tutorial screens loaded and hidden).
//
// Header-only and engine-only, so the engine's tests can build it too.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/input/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace vandrel::bench {

// These pointers own nothing: the benchmark drops the struct at once and goes on ticking the
// scene. The cell count is raised as cells are made, so it ends at 6 × 8 = 48.
struct SteadyScene {
    eng::Node* camera = nullptr;
    eng::Node* board = nullptr;
    eng::Node* canvas = nullptr;
    int cells = 0;
};

namespace detail {

inline eng::Node* Widget(const std::string& name, eng::Node* parent, eng::Vector2 pos, eng::Vector2 size) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLayer(5);
    n->AddComponent<eng::RectTransform>()->sizeDelta = size;
    n->SetLocalPosition(eng::Vector3(pos.x, pos.y, 0));
    return n;
}

// The box is 200 × 40 at the parent's centre whatever the font size. raycastTarget is off so that
// the text does not take pointer hits meant for the button under it.
inline eng::Text* Label(eng::Node* parent, const std::string& text, int size) {
    eng::Node* n = Widget("Text", parent, {0, 0}, {200, 40});
    auto* t = n->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = eng::TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

inline eng::Node* ButtonNode(const std::string& name, eng::Node* parent, eng::Vector2 pos, const std::string& text) {
    eng::Node* n = Widget(name, parent, pos, {160, 70});
    n->AddComponent<eng::Image>();
    n->AddComponent<eng::Button>();
    Label(n, text, 28);
    return n;
}

// A screen with a background, a title and a few buttons.
inline eng::Node* Screen(const std::string& name, eng::Node* parent, int buttons, bool shown) {
    eng::Node* s = Widget(name, parent, {0, 0}, {720, 1280});
    s->AddComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.5f);
    Label(s, name, 48);
    // Buttons go up from y = -200 in steps of 90, so four of them sit at -200, -110, -20 and 70;
    // at 70 high they leave gaps of 20.
    for (int i = 0; i < buttons; ++i)
        ButtonNode("Btn" + std::to_string(i), s, {0, -200.0f + 90.0f * float(i)}, "按钮 " + std::to_string(i));
    // Set last, with the children in place, so a hidden screen still has its whole tree built.
    s->SetActive(shown);
    return s;
}

// Both parameters start false, so the steady work comes from the looping Idle clip. Its scale goes
// from 1 to (1.05, 0.95, 1.05) at 0.5 and back to 1 at the end, so the loop joins without a jump.
inline const char* kPersonTemplate = R"({"name": "People", "children": [{"name": "Model", "components": [
    {"type": "Animator", "state": "Idle", "parameters": {"Down": false, "Blink": false},
     "parameterLooks": {"Down": {"offset": [0, -0.05, 0]}, "Blink": {"blink": 0.5}},
     "states": {"Idle": {"clip": {"loop": true, "tracks": {"scale": [
        {"t": 0, "value": 1}, {"t": 0.5, "value": [1.05, 0.95, 1.05], "ease": "InOutSine"},
        {"t": 1, "value": 1, "ease": "InOutSine"}]}}}}},
    {"type": "MeshRenderer", "shape": "Capsule", "size": [0.4, 0.7, 0.4], "color": [0.9, 0.6, 0.3]}],
    "children": [{"name": "Head", "position": [0, 0.5, 0],
                  "components": [{"type": "MeshRenderer", "shape": "Sphere", "size": 0.3}]}]}]})";

// Blink starts true, so the pad needs no state or clip to be animated from the start.
inline const char* kHomeTemplate = R"({"name": "floor_home", "components": [
    {"type": "MeshRenderer", "shape": "RoundedBox", "size": [0.9, 0.1, 0.9], "color": [0.4, 0.8, 0.4]},
    {"type": "Animator", "parameters": {"Blink": true}, "parameterLooks": {"Blink": {"blink": 0.8}}}]})";

}  // namespace detail

// Builds the scene (the engine must be reset before).
inline SteadyScene BuildSteadyScene() {
    using namespace eng;
    using detail::Widget;
    SteadyScene out;
    // The same size as the full-screen widgets. Plain Screen is the engine's class here, through
    // the using directive, so the helper function has to be called as detail::Screen.
    Screen::SetSize(720, 1280);

    out.camera = Node::Create("Camera");
    out.camera->SetLocalPosition({3.5f, 8, -6});
    out.camera->SetLocalEulerAngles({50, 0, 0});
    out.camera->AddComponent<Camera>()->main = true;

    out.board = Node::Create("GameParent");
    const Template person = Template::Parse(detail::kPersonTemplate);
    const Template home = Template::Parse(detail::kHomeTemplate);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) {
            Node* cell = Node::Create("Cell" + std::to_string(col) + "_" + std::to_string(row), out.board);
            cell->SetLocalPosition({float(col), 0, float(row)});
            cell->SetLayer(8);
            auto* floor = cell->AddComponent<MeshRenderer>();
            floor->shape = MeshShape::RoundedBox;
            floor->size = {0.95f, 0.2f, 0.95f};
            cell->AddComponent<BoxCollider>();
            ++out.cells;
            // Gives 16 people: three each in rows 0, 2, 3 and 5, two each in rows 1 and 4.
            if ((col + row) % 3 == 0) Instantiate(person, cell)->SetLocalPosition({0, 0.1f, 0});
            // Rows 0, 2 and 4 of the last column get a pad; Cell7_2 holds a person as well, since
            // 7 + 2 = 9.
            if (col == 7 && row % 2 == 0) Instantiate(home, cell);
        }
    Node* marker = Node::Create("TipArrow", out.board);
    auto* sr = marker->AddComponent<SpriteRenderer>();
    sr->drawWithoutSprite = true;
    sr->billboard = true;
    Node* effect = Node::Create("TreadStarEff", out.board);
    auto* pe = effect->AddComponent<ParticleEmitter>();
    pe->seed = 11;
    pe->rate = 30;
    pe->maxParticles = 40;
    pe->lifetime = 0.8f;
    pe->gravity = 2;

    out.canvas = Node::Create("Canvas");
    out.canvas->SetLayer(5);
    out.canvas->AddComponent<Canvas>();
    out.canvas->AddComponent<CanvasScaler>();
    Node* gui = Node::Create("GUIParent", out.canvas);

    Node* game = detail::Screen("VandrelGameGUI", gui, 4, true);
    Node* bar = Widget("TopBar", game, {0, 580}, {720, 120});
    bar->AddComponent<Image>();
    detail::Label(bar, "第 12 关", 40);
    detail::Label(bar, "步数 7", 32);
    detail::Label(bar, "12345", 32);
    for (int i = 0; i < 3; ++i) {
        Node* slot = Widget("Star" + std::to_string(i), bar, {-100.0f + 100.0f * float(i), -80}, {80, 80});
        auto* img = slot->AddComponent<Image>();
        img->imageType = Image::Type::Filled;
        img->fillAmount = i < 2 ? 1.0f : 0.25f;
    }
    Node* view = Widget("Scroll View", game, {0, -400}, {600, 200});
    view->AddComponent<Image>();
    Node* viewport = Widget("Viewport", view, {0, 0}, {600, 200});
    Node* content = Widget("Content", viewport, {0, 0}, {600, 0});
    // With the pivot at the top centre, the content, of height 0 here, grows down from its top
    // edge.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* log = content->AddComponent<Text>();
    log->fontSize = 24;
    for (int i = 0; i < 12; ++i) log->text += (i ? "\n" : "") + std::string("记录 move ") + std::to_string(i);
    Node* scrollbar = Widget("Scrollbar Vertical", view, {310, 0}, {20, 200});
    scrollbar->AddComponent<Scrollbar>();
    Node* area = Widget("Sliding Area", scrollbar, {0, 0}, {20, 200});
    Widget("Handle", area, {0, 0}, {20, 20})->AddComponent<Image>();
    view->AddComponent<ScrollRect>();

    // The hidden screens add 3 + 0 + 4 + 3 + 1 = 11 buttons to the tree; the loading screen is
    // just a background and a title.
    detail::Screen("VandrelStartGUI", gui, 3, false);
    detail::Screen("VandrelLoadingGUI", gui, 0, false);
    detail::Screen("VandrelSettingGUI", gui, 4, false);
    detail::Screen("VandrelCompleteGUI", gui, 3, false);
    detail::Screen("VandrelGuideGUI", gui, 1, false);
    return out;
}

}  // namespace vandrel::bench
