#pragma once
// Running as a level designer (`vandrel --designer LEVELS_DIR`): the
// developer panel is shown whatever GameConfig says, level texts are read
// from LEVELS_DIR and the solution recorder writes finished recordings back
// into it. Off (the folder empty) for players.
#include <string>

class Designer {
public:
    static inline std::string levelsFolder;

    static bool On() { return !levelsFolder.empty(); }
};
