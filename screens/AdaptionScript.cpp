/*
 * Connects adaption scripts to the screen manager and gives them its size ratios, with fixed
 * fallbacks when there is no manager.
 */
#include "screens/AdaptionScript.h"

#include "framework/SC.h"
#include "screens/GUIManager.h"

void AdaptionScript::Register() {
    if (auto* gui = SC::GetC<GUIManager>()) gui->AddAdaScript(this);
}

void AdaptionScript::OnDestroy() {
    // The manager was handed a plain pointer to this script, so it must be withdrawn before the
    // script is gone.
    if (auto* gui = SC::GetC<GUIManager>()) gui->RemoveAdaScript(this);
}

float AdaptionScript::Ratio() {
    auto* gui = SC::GetC<GUIManager>();
    if (!gui) return 1.0f;
    float w = gui->screenWidth, h = gui->screenHeight;
    float W = gui->mDesignSize.first, H = gui->mDesignSize.second;
    // Written as a negation so that a NaN size also gives 1.
    if (!(w > 0 && h > 0 && W > 0 && H > 0)) return 1.0f;
    return (h / w) / (H / W);
}

float AdaptionScript::DesignWidth() {
    auto* gui = SC::GetC<GUIManager>();
    return gui ? gui->mDesignSize.first : 720.0f;
}

float AdaptionScript::DesignHeight() {
    auto* gui = SC::GetC<GUIManager>();
    return gui ? gui->mDesignSize.second : 1280.0f;
}
