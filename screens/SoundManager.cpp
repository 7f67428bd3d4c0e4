#include "screens/SoundManager.h"

#include "engine/Log.h"
#include "engine/Scene.h"
#include "framework/ConfigManager.h"
#include "framework/SC.h"

void SoundManager::Init() {
    mSoundDic.clear();
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddLoadArray("Config\\SoundConfig", TextAction::Bind(this, &SoundManager::OnSoundConfig));
    eng::Node* found = eng::Scene::Find("Canvas/SoundManager");
    if (!found) {
        eng::Node* canvas = eng::Scene::Find("Canvas");
        found = eng::Node::Create("SoundManager", canvas);
    }
    node = found->Ref();
}

void SoundManager::OnSoundConfig(const std::string& text) {
    eng::Json parsed = eng::JsonValue::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        eng::Log::Error("Config\\SoundConfig is not a JSON object");
        return;
    }
    config = parsed;
    eng::Log::Info(config->Dump());
    count = static_cast<std::int32_t>(config->Size());
}

void SoundManager::PlaySoundByName(const std::string& soundName, bool loop) {
    (void)soundName;
    (void)loop;
}
