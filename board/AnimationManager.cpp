#include "board/AnimationManager.h"

#include "engine/Log.h"
#include "framework/ResourceManager.h"
#include "framework/SC.h"

void AnimationManager::Init() {
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\AnimationConfig",
                                  TextAction::Bind(this, &AnimationManager::OnAnimationConfig));
}

void AnimationManager::OnAnimationConfig(const std::string& text) {
    // An empty text keeps the values before configuration.
    if (text.empty()) return;
    eng::Json parsed = eng::JsonValue::Parse(text);
    if (!parsed) {
        eng::Log::Error("Config\\AnimationConfig is not valid JSON");
        return;
    }
    config = parsed;
}
