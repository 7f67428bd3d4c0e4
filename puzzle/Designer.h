#pragma once
// Running as a level designer (`vandrel --designer LEVELS_DIR`): the
// developer panel is shown whatever GameConfig says, level texts are read
// from LEVELS_DIR and the solution recorder writes finished recordings back
// into it. Off (the folder empty) for players.
#include <string>
#include <vector>

class Designer {
public:
    // The levels folder, absolute; empty when not running as a designer.
    static inline std::string levelsFolder;

    static bool On() { return !levelsFolder.empty(); }
    // Takes an existing folder (made absolute); false for anything else,
    // which leaves the designer mode as it was.
    static bool SetLevelsFolder(const std::string& folder);
    // Takes "--designer DIR" (or "--designer=DIR") out of the command-line
    // arguments and switches the designer mode on; false with *error when
    // the folder is missing or is no folder.
    static bool TakeOption(std::vector<std::string>& args, std::string* error);
};
