#pragma once
// Level numbering, level texts, the win test, the gold reward and skipping a
// level. Level indexes are 0-based; level index n is the text file n + 1.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Json.h"
#include "framework/Singleton.h"

class LevelManager : public Singleton<LevelManager>, public eng::Tracked {
public:
    // Where the stored "Level" goes when its file is missing: after the
    // last level the game carries on from level index 10 (file 11).
    static constexpr std::int32_t kWrapLevel = 10;

    // Starts loading "Config\LevelConfig" at once, outside the configuration chain.
    void Init() override;
    // Called once by the start-up tail: builds the board of the stored level.
    void InitGame();
    // How often InitGame ran (start-up runs it once).
    int initGameCalls = 0;

    // The stored "Level", 0 when absent or not a whole number.
    std::int32_t GetNowLevel();
    // The reward of the current level: its LevelConfig "Gold", else
    // GameConfig's "LevelRewardGold" (default 50).
    eng::Json GetNowLevelGold();
    // The text of level index currentLevel, none (and an error line) when
    // its file does not exist.
    std::optional<std::string> LoadDataFromText(std::int32_t currentLevel);
    bool ExistLevel(std::int32_t level);
    void StartLevel(std::int32_t level) { LoadLevel(level); }
    void StartLevel();
    // Loads level index `level` into the board and builds its nodes. When
    // its file is missing, the stored "Level" becomes kWrapLevel and that
    // level is loaded; when that one is missing too, the stored level goes
    // down by one until a file is found, down to 0. With no level file at
    // all the board stays empty.
    void LoadLevel(std::int32_t level);
    // Every person stands on a home; false without a board.
    bool CheckWin();
    // The next level without a reward.
    void SkipLevel();

    // The folder level texts are read from: the designer's folder when one
    // is given, in the desktop editor the project's "Resources/Levels" below
    // the application data, elsewhere the packed "Resources/Levels".
    static std::string LevelsFolder();
    // The file of level index `level` in that folder.
    static std::string LevelFile(std::int32_t level);

private:
    void OnLevelConfig(const std::string& text);
    void StoreLevel(std::int32_t level);
};
