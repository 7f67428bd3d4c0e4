#include "screens/AdaptionBG.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

void AdaptionBG::Awake() {
    if (auto* rect = GetComponent<eng::RectTransform>()) {
        DefaultHeight = rect->size().y;
        DefaultWidth = rect->size().x;
    }
    Reset();
    Register();
}

void AdaptionBG::Reset() {
    auto* rect = GetComponent<eng::RectTransform>();
    if (!rect) return;
    float height = (DesignHeight() - 1280.0f) + DefaultHeight * Ratio();
    float width = DefaultWidth * WidthRatio();
    rect->SetSize({width, height});
}

ENG_REGISTER_COMPONENT(AdaptionBG)
