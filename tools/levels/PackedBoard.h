#pragma once
// A compact copy of a board for the solver: one bit per cell for people, for
// the anchors of horizontal friend blocks and for the anchors of vertical
// ones; everything that never moves is fixed. Boards up to 64 cells. It
// follows the game's move rules exactly (tests compare it move for move with
// the board and move services). Moves are walked on a table of each cell's
// neighbours, so listing them costs one step per cell passed.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/LevelTypes.h"

namespace levels {

class PackedBoard {
public:
    static constexpr int kMaxCells = 64;

    struct State {
        std::uint64_t people = 0;
        std::uint64_t across = 0;   // anchors of horizontal blocks
        std::uint64_t upright = 0;  // anchors of vertical blocks
        bool operator==(const State&) const = default;
    };

    // None (and *why set) when the grid has more than 64 cells or breaks the
    // board's invariants (see GridFault).
    static std::optional<PackedBoard> From(const Grid& grid, std::string* why = nullptr);

    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    const State& Start() const { return start_; }

    // Every legal move, sorted by its four numbers.
    void Moves(const State& s, std::vector<Move>& out) const;
    // Calls visit(from, to, next) for every legal move in the order Moves
    // lists them: the cell indices it goes from and to (MoveOf makes the
    // move) and the position it leads to. The solver's inner loop.
    template <class Visit>
    void ForEachMove(const State& s, Visit&& visit) const;
    // Applies a move that Moves listed.
    State Apply(const State& s, const Move& m) const;
    // Every person on a home (true when there are no people).
    bool Won(const State& s) const { return (s.people & ~home_) == 0; }
    int InHome(const State& s) const;
    // Occupied cells of a state.
    std::uint64_t Occupied(const State& s) const {
        return fixed_ | s.people | s.across | (s.across << 1) | s.upright | Shift(s.upright, cols_);
    }
    // The move between two cell indices.
    Move MoveOf(int from, int to) const { return {from % cols_, from / cols_, to % cols_, to / cols_}; }
    // The bit of a cell.
    std::uint64_t Bit(int col, int row) const { return std::uint64_t{1} << (col + row * cols_); }
    std::uint64_t HomeMask() const { return home_; }
    std::uint64_t HoleMask() const { return hole_; }

    Grid ToGrid(const State& s) const;
    // A state with the same fixed pieces; none when the grid's fixed cells differ.
    std::optional<State> StateOf(const Grid& grid) const;

    static std::uint64_t Hash(const State& s) {
        // The masks mixed by multiplication, then the high bits folded into
        // the low ones (the table uses the low bits, the tags the high).
        std::uint64_t h = (s.people ^ s.across * 0xc2b2ae3d27d4eb4full ^ s.upright * 0x165667b19e3779f9ull) *
                          0x9e3779b97f4a7c15ull;
        return h ^ (h >> 29);
    }

private:
    int cols_ = 0;
    int rows_ = 0;
    std::uint64_t fixed_ = 0;
    std::uint64_t home_ = 0;
    std::uint64_t hole_ = 0;
    State start_;
    Grid fixedGrid_;  // the floors and the fixed occupants, movable cells empty

    // Directions in the order of the sorted moves: left, down, up, right.
    enum Dir { kLeft, kDown, kUp, kRight };
    std::vector<std::array<std::int8_t, 4>> next_;  // the neighbour of a cell each way, -1 past the edge
    std::vector<std::uint64_t> columnMask_;         // the cells of each column

    // A shift that gives 0 for 64 or more (a board of 64 cells in one column).
    static std::uint64_t Shift(std::uint64_t bits, int by) { return by >= 64 ? 0 : bits << by; }
};

template <class Visit>
void PackedBoard::ForEachMove(const State& s, Visit&& visit) const {
    const std::uint64_t occupied = Occupied(s);
    const std::uint64_t pieces = s.people | s.across | s.upright;
    // Columns outside, rows inside: the moves come out sorted.
    for (int col = 0; col < cols_; ++col) {
        for (std::uint64_t left = pieces & columnMask_[col]; left; left &= left - 1) {
            const int at = __builtin_ctzll(left);
            const std::uint64_t bit = std::uint64_t{1} << at;
            if (s.people & bit) {
                for (int d = 0; d < 4; ++d) {
                    int c = next_[at][d];
                    if (c < 0 || !(occupied >> c & 1)) continue;
                    while (c >= 0 && (occupied >> c & 1)) c = next_[c][d];
                    if (c < 0) continue;
                    State n = s;
                    n.people ^= bit | std::uint64_t{1} << c;
                    visit(at, c, n);
                }
                continue;
            }
            // A block: every anchor along its axis it can slide to, nearest
            // the board's start first. Its far half leads the way forward.
            const bool across = (s.across & bit) != 0;
            const int back = across ? kLeft : kDown;
            const int ahead = across ? kRight : kUp;
            int to[64];
            int n = 0;
            for (int c = next_[at][back]; c >= 0 && !(occupied >> c & 1); c = next_[c][back]) to[n++] = c;
            std::reverse(to, to + n);
            int anchor = at;
            for (int c = next_[across ? at + 1 : at + cols_][ahead]; c >= 0 && !(occupied >> c & 1);
                 c = next_[c][ahead]) {
                anchor = next_[anchor][ahead];
                to[n++] = anchor;
            }
            for (int i = 0; i < n; ++i) {
                State m = s;
                (across ? m.across : m.upright) ^= bit | std::uint64_t{1} << to[i];
                visit(at, to[i], m);
            }
        }
    }
}

}  // namespace levels
