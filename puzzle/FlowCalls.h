#pragma once
// The calls the level flow, the hints and the developer panel make into
// services of the board, the screens, the sound and the ads. Each reaches
// its service through the registry and does nothing where the service (or
// the feature behind the call) is absent, so the puzzle rules run on their
// own in the level tools and in tests.
#include <cstdint>
#include <string>

namespace flow {

// Sound.
void ChangeBGM(const std::string& name);
void SystemRestoreMusic();
void PlayBGM();

// Tutorial: the pointer over the next solution move, and whether the
// current level is a teaching level.
void StartGuide();
bool InGuide();

// Screens.
void ShowGUI(const std::string& name);
void HideGUI(const std::string& name);
void HideAllGUI();
void GameGUIStartInit();
void GameGUIShowBtn(bool show);
void GameGUISubStar(std::int32_t index);
void GameGUIAddStar(std::int32_t index);

// Ads: a simulated event of the ad network.
void AdmobCallback(const std::string& adType, const std::string& eventName, const std::string& value);

}  // namespace flow
