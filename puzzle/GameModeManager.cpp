#include "puzzle/GameModeManager.h"

#include "engine/Log.h"
#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"

void GameModeManager::Init() {
    mModeDic["NormalMode"] = std::make_unique<BaseMode>("NormalMode");
    if (auto* configs = SC::GetC<ConfigManager>())
        configs->AddAfterConfig(eng::RunAction::Bind(this, &GameModeManager::InitMode));
}

void GameModeManager::InitMode() {
    auto* configs = SC::GetC<ConfigManager>();
    std::string setting = configs ? configs->GetVS("ModeSetting", "NormalMode") : "NormalMode";
    std::vector<std::string> names;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = setting.find(',', start);
        names.push_back(setting.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    eng::Log::Info("modeName " + std::to_string(names.size()));
    auto* resources = SC::GetC<ResourceManager>();
    for (const auto& name : names) {
        if (!mModeDic.count(name) || !resources) continue;
        resources->LoadJson("Config/ModeConfig/" + name + "Config",
                            TrackedText(this, [this, name](const std::string& text) { OnModeConfig(name, text); }));
    }
}

void GameModeManager::OnModeConfig(const std::string& modeName, const std::string& text) {
    auto it = mModeDic.find(modeName);
    if (it == mModeDic.end()) return;
    eng::Json parsed = eng::JsonValue::Parse(text);
    if (!parsed || !parsed->IsObject()) {
        eng::Log::Error("Config/ModeConfig/" + modeName + "Config is not a JSON object");
        return;
    }
    it->second->config = parsed;
    it->second->Init();
}

BaseMode* GameModeManager::GetMode(const std::string& name) {
    eng::Log::Info(name);
    auto it = mModeDic.find(name);
    return it == mModeDic.end() ? nullptr : it->second.get();
}

void GameModeManager::OneStepOverEvent() {
    if (auto* role = SC::GetC<RoleData>()) role->AddRoleTempData("MoveStep", 1);
}
