#pragma once
// The short names of the game's screens and the folder their templates sit
// in. "LoadingGUI" is used as a full name.
#include <string>

class GUIString {
public:
    static inline const std::string PrefabGUI = "Prefab/GUI";
    static inline const std::string LoadingGUI = "LoadingGUI";
    static inline const std::string StartGUI = "StartGUI";
    static inline const std::string GameGUI = "GameGUI";
    static inline const std::string GameOverGUI = "GameOverGUI";
    static inline const std::string GameSettingGUI = "GameSettingGUI";
    static inline const std::string GuideGUI = "GuideGUI";
};
