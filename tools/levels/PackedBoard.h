#pragma once
// A compact copy of a board for the solver: one bit per cell for people, for
// the anchors of horizontal friend blocks and for the anchors of vertical
// ones; everything that never moves is fixed. Boards up to 64 cells. It
// follows the game's move rules exactly (tests compare it move for move with
// the board and move services).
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
    // Applies a move that Moves listed.
    State Apply(const State& s, const Move& m) const;
    // Every person on a home (true when there are no people).
    bool Won(const State& s) const { return (s.people & ~home_) == 0; }
    int InHome(const State& s) const;
    // Occupied cells of a state.
    std::uint64_t Occupied(const State& s) const {
        return fixed_ | s.people | s.across | (s.across << 1) | s.upright | (s.upright << cols_);
    }
    std::uint64_t HomeMask() const { return home_; }
    std::uint64_t HoleMask() const { return hole_; }

    Grid ToGrid(const State& s) const;
    // A state with the same fixed pieces; none when the grid's fixed cells differ.
    std::optional<State> StateOf(const Grid& grid) const;

    static std::uint64_t Hash(const State& s);

private:
    int cols_ = 0;
    int rows_ = 0;
    std::uint64_t fixed_ = 0;
    std::uint64_t home_ = 0;
    std::uint64_t hole_ = 0;
    State start_;
    Grid fixedGrid_;  // the floors and the fixed occupants, movable cells empty

    std::uint64_t Bit(int col, int row) const { return std::uint64_t{1} << (col + row * cols_); }
    bool Free(std::uint64_t occupied, int col, int row) const { return (occupied & Bit(col, row)) == 0; }
    // The slides of the block anchored on (col, row) along its axis, as the
    // game's slide range gives them.
    void Slides(std::uint64_t occupied, int col, int row, bool across, std::vector<Move>& out) const;
};

}  // namespace levels
