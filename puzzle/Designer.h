#pragma once
// Running as a level designer (`vandrel --designer LEVELS_DIR`): the
// developer panel is shown whatever GameConfig says, level texts are read
// from LEVELS_DIR and the solution recorder writes finished recordings back
// into it. Off (the folder empty) for players.
#include <string>

class Designer {
public:
    // The levels folder, absolute; empty when not running as a designer.
    static inline std::string levelsFolder;

    static bool On() { return !levelsFolder.empty(); }
    // Takes an existing folder (made absolute); false for anything else,
    // which leaves the designer mode as it was.
    static bool SetLevelsFolder(const std::string& folder);
};
