/*
 * Sets the background's height from the height saved in Awake, not from the current one, so
 * repeated resets never add up; a node without a rectangle is left alone.
 */
#include "screens/AdaptionBG.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

void AdaptionBG::Awake() {
    if (auto* rect = GetComponent<eng::RectTransform>()) DefaultHeight = rect->size().y;
    Reset();
    Register();
}

void AdaptionBG::Reset() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    float height = (DesignHeight() - 1280.0f) + DefaultHeight * Ratio();
    rect->SetSize({rect->size().x, height});
}

ENG_REGISTER_COMPONENT(AdaptionBG)
