/*
 * Translates a level's stored solution into swipe, drag, until and expect lines. ReplayLines loads
 * the level text into a board of its own and walks through the steps, checking each with ParseStep
 * and DirectionName. After writing a step's gesture it applies the step to that board, so the next
 * step finds the pieces where the earlier ones left them.
 */
#include "app/session/LevelReplay.h"

#include <cstdlib>

#include "app/session/ScriptParser.h"
#include "app/session/SessionDump.h"
#include "engine/Json.h"
#include "puzzle/MapManager.h"

namespace session {

namespace {

// Reads exactly four whole numbers from 0 to 10000: "3,2,3,4" fills out with 3, 2, 3, 4. On
// failure out may be partly filled.
bool ParseStep(const std::string& step, int out[4]) {
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t end = step.find(',', start);
        // A comma has to follow each of the first three numbers and none may follow the fourth, so
        // both missing and extra numbers are refused.
        if ((end == std::string::npos) != (i == 3)) return false;
        long long v = 0;
        if (!ParseInt(step.substr(start, end == std::string::npos ? std::string::npos : end - start), &v) ||
            v < 0 || v > 10000)
            return false;
        out[i] = static_cast<int>(v);
        start = end + 1;
    }
    return true;
}

// Null stands for a step that stays in place or changes both column and row.
const char* DirectionName(int dCol, int dRow) {
    if (dCol == 0 && dRow > 0) return "up";
    if (dCol == 0 && dRow < 0) return "down";
    if (dRow == 0 && dCol < 0) return "left";
    if (dRow == 0 && dCol > 0) return "right";
    return nullptr;
}

}  // namespace

bool ReplayLines(const std::string& levelText, std::vector<std::string>* lines, std::string* error) {
    MapManager board;
    board.SetMapData(levelText);
    if (!board.MapData) {
        *error = "the level text makes no board";
        return false;
    }
    if (board.TipStepList.empty()) {
        *error = "the level has no stored solution";
        return false;
    }
    // Cleared only once there is a solution to replay. If a later step fails, the lines of the
    // steps before it stay in the list.
    lines->clear();
    int number = 0;
    for (const std::string& step : board.TipStepList) {
        ++number;
        std::string where = "step " + std::to_string(number) + " (" + step + ")";
        int m[4];
        if (!ParseStep(step, m)) {
            *error = where + " is not col,row,targetCol,targetRow";
            return false;
        }
        SquarePtr cell = board.GetData(m[0], m[1]);
        if (!cell || !board.GetData(m[2], m[3])) {
            *error = where + " leaves the board";
            return false;
        }
        const char* dir = DirectionName(m[2] - m[0], m[3] - m[1]);
        if (!dir) {
            *error = where + " is no move along a row or a column";
            return false;
        }
        std::string cellText = std::to_string(m[0]) + " " + std::to_string(m[1]);
        if (cell->obstacle == ObsType::PEOPLE) {
            lines->push_back("swipe " + cellText + " " + dir);
        } else if (cell->obstacle == ObsType::FRIEND1_2 || cell->obstacle == ObsType::FRIEND2_1) {
            // Signed distance along the block's own axis. A FRIEND1_2 block going from row 4 to
            // row 2 gives -2, a drag downwards; 0 means the step runs across that axis.
            int cells = cell->obstacle == ObsType::FRIEND1_2 ? m[3] - m[1] : m[2] - m[0];
            if (cells == 0) {
                *error = where + " moves a block across its axis";
                return false;
            }
            lines->push_back("drag " + cellText + " " + std::to_string(cells));
        } else {
            *error = where + " starts on a cell holding " +
                     eng::JsonText(OccupantName(static_cast<int>(cell->obstacle))) + ", not a person or a block's anchor";
            return false;
        }
        // Taken before the swap, while the cell still holds the moving piece. The expect line
        // below drops the first and last character, the quotes around the name.
        std::string piece = eng::JsonText(OccupantName(static_cast<int>(cell->obstacle)));
        board.SwapMapData(m[0], m[1], m[2], m[3]);
        if (number < static_cast<int>(board.TipStepList.size())) {
            // The piece must land where the solution says, not merely win.
            lines->push_back("until idle 10");
            lines->push_back("expect board.cells[" + std::to_string(m[2]) + "][" + std::to_string(m[3]) +
                             "][1] == " + piece.substr(1, piece.size() - 2));
        }
    }
    return true;
}

}  // namespace session
