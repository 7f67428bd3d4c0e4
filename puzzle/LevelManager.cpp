/*
 * Turns the level number stored in the role data into a playable board. A level's text is read
 * from disk, handed to MapManager for parsing and then built into nodes; a missing file sends the
 * stored number back to an early level. The number is read afresh from RoleData on each use, so
 * there is no second copy here to keep in step.
 */
#include "puzzle/LevelManager.h"

#include "engine/io/AppInfo.h"
#include "engine/io/Files.h"
#include "engine/core/Log.h"
#include "framework/ConfigManager.h"
#include "framework/ResourceManager.h"
#include "framework/RoleData.h"
#include "framework/SC.h"
#include "puzzle/Designer.h"
#include "puzzle/GameModeManager.h"
#include "puzzle/MapManager.h"

void LevelManager::Init() {
    if (auto* resources = SC::GetC<ResourceManager>())
        resources->ConfigLoadJson("Config\\LevelConfig", TextAction::Bind(this, &LevelManager::OnLevelConfig));
}

void LevelManager::OnLevelConfig(const std::string& text) {
    config = ReadAllList(text, "Config\\LevelConfig");
}

void LevelManager::InitGame() {
    ++initGameCalls;
    StartLevel();
}

std::int32_t LevelManager::GetNowLevel() {
    auto* role = SC::GetC<RoleData>();
    eng::Json level = role ? role->GetRoleData("Level") : nullptr;
    if (eng::IsMissing(level)) return 0;
    // Both a JSON number 7 and a JSON string "7" must give 7; dumping the string would keep its
    // quotes.
    return ConfigManager::IntOfJson(level->IsString() ? level->AsString() : level->Dump());
}

eng::Json LevelManager::GetNowLevelGold() {
    auto* configs = SC::GetC<ConfigManager>();
    std::int32_t reward = configs ? configs->GetVI("LevelRewardGold", 50) : 50;
    // Entries are looked up by the 0-based index, not the file number: stored level 4 reads entry
    // "4" although its text is 5.txt.
    eng::Json entry = GetDataByID(std::to_string(GetNowLevel()));
    eng::Json gold = entry ? entry->Get("Gold") : nullptr;
    if (!eng::IsMissing(gold)) return gold;
    return eng::JsonValue::Int(reward);
}

std::string LevelManager::LevelsFolder() {
    if (Designer::On()) return Designer::levelsFolder;
    if (eng::AppInfo::IsEditor()) return eng::Files::Join(eng::AppInfo::DataPath(), "Resources/Levels");
    return eng::Files::Join(eng::AppInfo::StreamingAssetsPath(), "Resources/Levels");
}

std::string LevelManager::LevelFile(std::int32_t level) {
    // Widened before adding 1, so the largest 32-bit index cannot overflow.
    return eng::Files::Join(LevelsFolder(), std::to_string(std::int64_t{level} + 1) + ".txt");
}

std::optional<std::string> LevelManager::LoadDataFromText(std::int32_t currentLevel) {
    std::optional<std::string> text;
    // A negative index skips the read; -1 would otherwise ask for 0.txt.
    if (currentLevel >= 0) text = eng::Files::Read(LevelFile(currentLevel));
    if (!text) {
        eng::Log::Error("关卡数据文本不存在：" + std::to_string(std::int64_t{currentLevel} + 1));
        return std::nullopt;
    }
    return text;
}

bool LevelManager::ExistLevel(std::int32_t level) { return LoadDataFromText(level).has_value(); }

void LevelManager::StartLevel() { LoadLevel(GetNowLevel()); }

void LevelManager::StoreLevel(std::int32_t level) {
    if (auto* role = SC::GetC<RoleData>()) role->SetRoleData("Level", level);
}

void LevelManager::LoadLevel(std::int32_t level) {
    std::optional<std::string> text = LoadDataFromText(level);
    if (!text) {
        // Past the last level file: carry on from an early level, and keep
        // the stored level naming the board that is built. Each miss goes
        // one level lower, so this ends at level 0.
        std::int32_t fallback = kWrapLevel;
        // With only 1.txt to 8.txt present, indexes 10, 9 and 8 miss and 7 loads, leaving 7
        // stored.
        while (true) {
            StoreLevel(fallback);
            text = LoadDataFromText(fallback);
            if (text || fallback == 0) break;
            --fallback;
        }
        if (!text) {
            eng::Log::Error("LevelManager: no level file at all in " + LevelsFolder());
            return;
        }
    }
    auto* map = SC::GetC<MapManager>();
    if (!map) return;
    // The cells must exist first, since CreateLevelItem walks them to make the nodes.
    map->SetMapData(*text);
    map->CreateLevelItem();
}

bool LevelManager::CheckWin() {
    auto* map = SC::GetC<MapManager>();
    if (!map || !map->MapData) return false;
    // One person off a home is enough to refuse; a board with no people at all counts as won.
    for (const SquarePtr& cell : *map->MapData) {
        if (cell && cell->obstacle == ObsType::PEOPLE && cell->floor != FloorType::HOME) return false;
    }
    return true;
}

void LevelManager::SkipLevel() {
    // Raised before ClearAll, which builds the stored level's board again; afterwards would bring
    // the old level back.
    if (auto* role = SC::GetC<RoleData>()) role->AddRoleData("Level", 1);
    auto* modes = SC::GetC<GameModeManager>();
    if (!modes) return;
    modes->ClearAll();
    modes->StartEvent("NormalMode");
}
