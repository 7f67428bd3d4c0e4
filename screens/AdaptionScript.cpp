/*
 * Links the adaption scripts to the screen manager and turns its pixel sizes into canvas units.
 * ScaleFactor gives the pixels per canvas unit, and the two ratios compare the resulting canvas
 * size with the design size. The safe-area insets go through the same factor but come straight
 * from the engine's screen.
 */
#include "screens/AdaptionScript.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "framework/SC.h"
#include "screens/GUIManager.h"

void AdaptionScript::Register() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->AddAdaScript(this);
}

void AdaptionScript::OnDestroy() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->RemoveAdaScript(this);
}

namespace {
const eng::CanvasScaler* RootScaler() {
    eng::Node* canvas = eng::Scene::Find("Canvas");
    return canvas ? canvas->GetComponent<eng::CanvasScaler>() : nullptr;
}
}  // namespace

// The screen manager's screen and design sizes; false when one is not positive.
static bool Sizes(float& w, float& h, float& W, float& H) {
    // Without a manager the outputs stay unset, so callers must test the result before using them.
    auto* gui = SC::GetC<GUIManager>();
    if (!gui) return false;
    w = gui->screenWidth, h = gui->screenHeight;
    W = gui->mDesignSize.first, H = gui->mDesignSize.second;
    return w > 0 && h > 0 && W > 0 && H > 0;
}

float AdaptionScript::ScaleFactor() {
    float w, h, W, H;
    if (!Sizes(w, h, W, H)) return 1.0f;
    if (const eng::CanvasScaler* scaler = RootScaler()) {
        float factor = scaler->ScaleFactorFor(w, h);
        if (factor > 0) return factor;
    }
    // Fitting by width makes the width ratio exactly 1.
    return w / W;
}

float AdaptionScript::Ratio() {
    float w, h, W, H;
    // With h = 2400, a factor of 1.5 and H = 1280, the canvas is 1600 high and the ratio 1.25.
    return Sizes(w, h, W, H) ? (h / ScaleFactor()) / H : 1.0f;
}

float AdaptionScript::WidthRatio() {
    float w, h, W, H;
    return Sizes(w, h, W, H) ? (w / ScaleFactor()) / W : 1.0f;
}

float AdaptionScript::SafeTop() { return static_cast<float>(eng::Screen::safeTop) / ScaleFactor(); }

float AdaptionScript::SafeBottom() { return static_cast<float>(eng::Screen::safeBottom) / ScaleFactor(); }

float AdaptionScript::DesignWidth() {
    auto* gui = SC::GetC<GUIManager>();
    return gui ? gui->mDesignSize.first : 720.0f;
}

float AdaptionScript::DesignHeight() {
    auto* gui = SC::GetC<GUIManager>();
    return gui ? gui->mDesignSize.second : 1280.0f;
}
