#pragma once
// The script lines that replay a level's stored solution through the
// player's gestures: a swipe for each person's jump, a drag for each friend
// block's slide, each but the last followed by waiting for the move to
// finish and checking that the piece landed on the step's target cell (the
// last one wins the level, and a won level keeps the board's input stopped
// and builds the next board, so the caller says what to check then).
//
// The pieces are followed on a board of the level's own, so a step names
// the piece that stands on its cell at that point of the solution.
#include <string>
#include <vector>

class MapManager;

namespace session {

// The lines for the level text; false (and *error set) when the level
// has no stored solution or a step is no move of a person or a block's
// anchor (a step that leaves its row and column, or names an empty cell).
// *lastLanding (when given) is the check of the last step's landing, for
// the caller to run once the win is seen (in that frame the won board is
// still the one shown).
bool ReplayLines(const std::string& levelText, std::vector<std::string>* lines, std::string* error,
                 std::string* lastLanding = nullptr);

// The same for the first maxSteps steps (all when negative) of the stored
// solution of a board at its level's start; the board is changed by the
// steps. False with *error set when the solution has fewer steps.
bool ReplayBoardLines(MapManager& board, int maxSteps, std::vector<std::string>* lines, std::string* error,
                      std::string* lastLanding = nullptr);

// A whole script that plays level `level` (counted from 1) of a game run
// as a level designer (`--designer`): the developer panel starts the
// level, the panel is closed, the solution is played, and the script
// expects the win (the level's reward paid, every person at home, one
// move per step).
bool ReplayScript(int level, const std::string& levelText, std::string* script, std::string* error);

}  // namespace session
