/*
 * Converts moves and grids to and from their text forms and checks that a grid is consistent.
 * Parsing reports bad input through an empty optional, while GridFault returns a reason that is
 * empty for a sound grid. Cells lie row by row from the bottom, so right is index + 1 and up is
 * index + cols. PackedBoard relies on GridFault having accepted a grid before it turns the cells
 * into bits.
 */
#include "tools/levels/LevelTypes.h"

#include "puzzle/rules/TextParts.h"
#include "tools/levels/CellCodes.h"

namespace levels {

namespace {

using puzzle_text::Trim;

std::optional<int> ParseInt(std::string_view s) { return puzzle_text::ParseInt32(s); }

std::string At(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

}  // namespace

std::string MoveText(const Move& m) {
    return std::to_string(m.col) + "," + std::to_string(m.row) + "," + std::to_string(m.targetCol) + "," +
           std::to_string(m.targetRow);
}

// Three pieces are cut off at commas and the fourth takes all that is left, so a fifth field is
// not dropped but stays in the last piece for ParseInt to judge.
std::optional<Move> ParseMove(std::string_view text) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = i < 3 ? text.find(',') : std::string_view::npos;
        if (i < 3 && comma == std::string_view::npos) return std::nullopt;
        auto value = ParseInt(text.substr(0, comma));
        if (!value) return std::nullopt;
        values[i] = *value;
        // After the fourth piece comma is npos, and npos + 1 wraps to 0, which would hand back the
        // same text; hence the separate case.
        text = i < 3 ? text.substr(comma + 1) : std::string_view();
    }
    return Move{values[0], values[1], values[2], values[3]};
}

// A blank text gives an empty list, which differs from none. A trailing ";" does not pass:
// "1,2,3,2;" leaves an empty second piece and fails as move 2.
std::optional<std::vector<Move>> ParseMoveList(std::string_view text, std::string* error) {
    std::vector<Move> moves;
    if (Trim(text).empty()) return moves;
    std::size_t index = 1;  // counted from 1, as the steps are
    while (true) {
        std::size_t semi = text.find(';');
        std::string_view piece = text.substr(0, semi);
        auto move = ParseMove(piece);
        if (!move) {
            if (error) *error = "move " + std::to_string(index) + " \"" + std::string(Trim(piece)) +
                                "\" is not col,row,targetCol,targetRow";
            return std::nullopt;
        }
        moves.push_back(*move);
        if (semi == std::string_view::npos) break;
        text = text.substr(semi + 1);
        ++index;
    }
    return moves;
}

Grid::Grid(int c, int r, int floorValue, int occupantValue)
    : cols(c), rows(r), floor(static_cast<std::size_t>(c * r), floorValue),
      occupant(static_cast<std::size_t>(c * r), occupantValue) {}

std::string GridFault(const Grid& g) {
    // Sizes come first because Floor and Occupant index the vectors without a range check.
    if (g.cols <= 0 || g.rows <= 0) return "the board has no cells";
    if (g.floor.size() != static_cast<std::size_t>(g.cols * g.rows) || g.occupant.size() != g.floor.size())
        return "the board's cell count does not match its size";
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            int f = g.Floor(col, row);
            int o = g.Occupant(col, row);
            if (f < kFloorNone || f > kFloorHome) return "unknown floor " + std::to_string(f) + " at " + At(col, row);
            if (o < kEmpty || o > kRightHalf) return "unknown occupant " + std::to_string(o) + " at " + At(col, row);
            // Inside has to be asked before Occupant: right of the last column, index + 1 is the
            // first cell of the next row, which could pass for a partner.
            bool right = g.Inside(col + 1, row) && g.Occupant(col + 1, row) == kRightHalf;
            bool up = g.Inside(col, row + 1) && g.Occupant(col, row + 1) == kUpHalf;
            bool left = g.Inside(col - 1, row) && g.Occupant(col - 1, row) == kAcross;
            bool down = g.Inside(col, row - 1) && g.Occupant(col, row - 1) == kUpright;
            // Pairs are checked from both ends. A block anchored at 2,3 and lying across needs its
            // right half at 3,3, and a right half at 3,3 needs that anchor. PackedBoard keeps only
            // anchors, so a stray half would vanish from it without a word.
            if (o == kAcross && !right) return "friend block at " + At(col, row) + " has no right half";
            if (o == kUpright && !up) return "friend block at " + At(col, row) + " has no upper half";
            if (o == kRightHalf && !left) return "right half at " + At(col, row) + " has no friend block on its left";
            if (o == kUpHalf && !down) return "upper half at " + At(col, row) + " has no friend block below it";
        }
    }
    return {};
}

std::vector<std::string> GridLines(const Grid& g) {
    std::vector<std::string> lines;
    // Row 0 is the bottom of the board, so the rows are written from the highest down.
    for (int row = g.rows - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < g.cols; ++col) {
            if (col > 0) line += ' ';
            // The two values are joined without a separator: floor 1 with occupant 0 gives "10".
            // This reads back only while each value is a single digit.
            line += std::to_string(g.Floor(col, row));
            line += std::to_string(g.Occupant(col, row));
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace levels
