#pragma once
// Holds the game type: the word put in front of a screen's short name to
// form its full name ("Vandrel" + "GameGUI" = "VandrelGameGUI").
#include <optional>
#include <string>

#include "framework/Singleton.h"

class GameTypeManager : public Singleton<GameTypeManager> {
public:
    std::string NowGameType;

    // Stores `str`; with no string given the type becomes the text "null".
    void SetGameType(const std::optional<std::string>& str);
};
