#pragma once
// The calls the level flow, the hints and the developer panel make into
// the tutorial, the game screen and the ads, whose operations are built with
// those services. Each does nothing where its service (or the operation) is
// absent, so the puzzle rules run on their own in the level tools and tests.
#include <cstdint>
#include <string>

namespace flow {

// Tutorial: the pointer over the next solution move, and whether the
// current level is a teaching level.
void StartGuide();
bool InGuide();

// The game screen.
void GameGUIStartInit();
void GameGUIShowBtn(bool show);
void GameGUISubStar(std::int32_t index);
void GameGUIAddStar(std::int32_t index);

// Ads: a simulated event of the ad network.
void AdmobCallback(const std::string& adType, const std::string& eventName, const std::string& value);

}  // namespace flow
