#pragma once
// Types shared by the level tools: a move as the stored solution writes it,
// and a plain copy of a board's cells that the solver, the generator and the
// tests can pass around without a live board service.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levels {

// The piece on (col, row) - a friend block by its anchor - goes to
// (targetCol, targetRow). Ordered by its four numbers.
struct Move {
    int col = 0;
    int row = 0;
    int targetCol = 0;
    int targetRow = 0;
    auto operator<=>(const Move&) const = default;
};

// "col,row,targetCol,targetRow".
std::string MoveText(const Move& move);
// Reads one move text; none when it is not four decimal numbers joined by ",".
std::optional<Move> ParseMove(std::string_view text);
// Reads moves separated by ";" (an empty text is no moves). On failure sets
// *error to a reason naming the bad entry and returns none.
std::optional<std::vector<Move>> ParseMoveList(std::string_view text, std::string* error);

// Cell values as the level text writes them: floor and occupant digits.
struct Grid {
    int cols = 0;
    int rows = 0;
    std::vector<int> floor;     // FloorType values, index col + row * cols
    std::vector<int> occupant;  // ObsType values, same index

    Grid() = default;
    Grid(int c, int r, int floorValue, int occupantValue);
    bool Inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }
    int Index(int col, int row) const { return col + row * cols; }
    int Floor(int col, int row) const { return floor[Index(col, row)]; }
    int Occupant(int col, int row) const { return occupant[Index(col, row)]; }
    bool operator==(const Grid&) const = default;
};

// Empty when every friend half has its partner and every value is one the
// game knows; otherwise the first fault found, e.g. "friend block at 2,3 has
// no right half".
std::string GridFault(const Grid& grid);

// The grid lines of a level text for this grid (top row first), each cell
// written as its two digits, cells separated by one space.
std::vector<std::string> GridLines(const Grid& grid);

}  // namespace levels
