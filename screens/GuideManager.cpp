#include "screens/GuideManager.h"

#include "framework/ResourceManager.h"
#include "framework/SC.h"

void GuideManager::Init() {
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\GuideConfig", TextAction::Bind(this, &GuideManager::OnGuideConfig));
}

void GuideManager::OnGuideConfig(const std::string& text) {
    if (text.empty()) return;
    config = ReadAllList(text, "Config\\GuideConfig");
}

void GuideManager::StopGuide() {}
