/*
 * Relates screen pixels, canvas units and world space for a tree of canvases. Each conversion
 * first walks up to the outermost canvas, takes the scale factor from the scaler on that canvas's
 * node (1 without one), and reads the screen size at that moment. Nothing is cached, so a resized
 * screen or a changed scaler shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/render/Screen.h"
#include "engine/ui/Fields.h"
#include "engine/ui/UI.h"

namespace eng {
namespace {

// In the order of CanvasScaler::ScaleMode.
constexpr const char* kScaleModeNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};

Vector2 ScreenSize() { return Vector2(float(Screen::width), float(Screen::height)); }

}  // namespace

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    if (!node()) return root;
    // The walk goes on past the first canvas it meets, so with several nested canvases the
    // outermost one wins.
    for (const Node* n = node()->Parent(); n; n = n->Parent())
        if (auto* c = n->GetComponent<Canvas>()) root = c;
    return root;
}

// A scaler on a nested canvas has no effect here, since only the root's node is asked.
float Canvas::ScaleFactor() const {
    const Canvas* root = RootCanvas();
    const CanvasScaler* scaler = root->node() ? root->node()->GetComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->CurrentScaleFactor() : 1.0f;
}

Vector2 Canvas::CanvasSize() const { return ScreenSize() / ScaleFactor(); }

// On a 1080 × 2340 screen at factor 1.5 the pixel (1080, 2340) becomes (540, 1170) / 1.5 = (360,
// 780), the canvas's upper right corner.
Vector2 Canvas::ScreenToCanvas(Vector2 p) const { return (p - ScreenSize() / 2.0f) / ScaleFactor(); }

Vector2 Canvas::CanvasToScreen(Vector2 c) const { return c * ScaleFactor() + ScreenSize() / 2.0f; }

Vector3 Canvas::ScreenToWorld(Vector2 p) const {
    const Canvas* root = RootCanvas();
    const Vector2 c = ScreenToCanvas(p);
    return root->node() ? root->node()->TransformPoint(Vector3(c.x, c.y, 0)) : Vector3(c.x, c.y, 0);
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
    const Canvas* root = RootCanvas();
    const Vector3 c = root->node() ? root->node()->InverseTransformPoint(world) : world;
    return CanvasToScreen(c.xy());
}

void Canvas::Awake() { UI::EnsureFrameHook(); }

void Canvas::Deserialize(const Json& f) { fields::Read(f, "sortingOrder", &sortingOrder); }

Json Canvas::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("sortingOrder", JsonValue::Int(sortingOrder));
    return o;
}

float CanvasScaler::ScaleFactorFor(float w, float h) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const Vector2 ref = referenceResolution;
    // Written as a negated test so that a NaN size is refused too, before it can reach the
    // divisions and logarithms.
    if (!(w > 0 && h > 0 && ref.x > 0 && ref.y > 0)) return 1.0f;
    const float match = Clamp01(matchWidthOrHeight);
    const float logW = std::log2(w / ref.x), logH = std::log2(h / ref.y);
    // Blending logarithms makes twice as large and half as large cancel out. Ratios of 2 and 1
    // with match 0.5 give logs 1 and 0, so the factor is 2^0.5, about 1.41.
    return std::exp2(LerpUnclamped(logW, logH, match));
}

float CanvasScaler::CurrentScaleFactor() const { return ScaleFactorFor(float(Screen::width), float(Screen::height)); }

void CanvasScaler::Deserialize(const Json& f) {
    fields::ReadEnum(f, "uiScaleMode", kScaleModeNames, &uiScaleMode);
    fields::Read(f, "referenceResolution", &referenceResolution);
    fields::Read(f, "matchWidthOrHeight", &matchWidthOrHeight);
    fields::Read(f, "scaleFactor", &scaleFactor);
}

Json CanvasScaler::Serialize() const {
    Json o = JsonValue::Object();
    o->Set("uiScaleMode", JsonValue::String(kScaleModeNames[int(uiScaleMode)]));
    o->Set("referenceResolution", fields::Of(referenceResolution));
    o->Set("matchWidthOrHeight", fields::Number(matchWidthOrHeight));
    o->Set("scaleFactor", fields::Number(scaleFactor));
    return o;
}

}  // namespace eng

ENG_REGISTER_COMPONENT_AS(eng::Canvas, Canvas)
ENG_REGISTER_COMPONENT_AS(eng::CanvasScaler, CanvasScaler)
