/*
 * Translates between a Grid and the bit masks the solver works on. From splits a grid into what
 * stays put (floors, fixed occupants, neighbour table) and a start State of movable pieces; ToGrid
 * joins the two again, and StateOf reads another position of the same board. Bit col + row * cols
 * stands for a cell throughout. Moves and Apply work on States passed in and leave the board
 * itself unchanged.
 */
#include "tools/levels/PackedBoard.h"

#include <bit>

#include "tools/levels/CellCodes.h"

namespace levels {

std::optional<PackedBoard> PackedBoard::From(const Grid& grid, std::string* why) {
    std::string fault = GridFault(grid);
    // At 64 cells the highest index is 63, so a cell fits both a 64-bit mask and the signed bytes
    // of next_, with -1 left free for the edge.
    if (fault.empty() && grid.cols * grid.rows > kMaxCells)
        fault = "the board has more than " + std::to_string(kMaxCells) + " cells";
    if (!fault.empty()) {
        if (why) *why = fault;
        return std::nullopt;
    }
    PackedBoard b;
    b.cols_ = grid.cols;
    b.rows_ = grid.rows;
    b.fixedGrid_ = grid;
    b.columnMask_.assign(static_cast<std::size_t>(grid.cols), 0);
    b.next_.resize(static_cast<std::size_t>(grid.cols * grid.rows));
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            std::uint64_t bit = b.Bit(col, row);
            int i = grid.Index(col, row);
            b.columnMask_[col] |= bit;
            // The order must match Dir: left, down, up, right. On a board 4 wide and 3 high, cell
            // 5 (1,1) gets 4, 1, 9 and 6. Targets in this order are sorted by column, then row,
            // which the move listing depends on.
            b.next_[i] = {static_cast<std::int8_t>(col > 0 ? i - 1 : -1),
                          static_cast<std::int8_t>(row > 0 ? i - grid.cols : -1),
                          static_cast<std::int8_t>(row + 1 < grid.rows ? i + grid.cols : -1),
                          static_cast<std::int8_t>(col + 1 < grid.cols ? i + 1 : -1)};
            if (grid.floor[i] == kFloorHome) b.home_ |= bit;
            if (grid.floor[i] == kFloorNone) b.hole_ |= bit;
            switch (grid.occupant[i]) {
                case kPerson: b.start_.people |= bit; break;
                case kAcross: b.start_.across |= bit; break;
                case kUpright: b.start_.upright |= bit; break;
                // Far halves get no bit, as Occupied derives them from the anchors, but they still
                // leave the switch by break so that their cell is emptied in fixedGrid_.
                case kEmpty:
                case kUpHalf:
                case kRightHalf: break;
                // This continue belongs to the column loop: it skips the clearing below, so a
                // fixed occupant stays in fixedGrid_.
                default: b.fixed_ |= bit; continue;
            }
            b.fixedGrid_.occupant[i] = kEmpty;
        }
    }
    return b;
}

void PackedBoard::Moves(const State& s, std::vector<Move>& out) const {
    out.clear();
    ForEachMove(s, [&](int from, int to, const State&) { out.push_back(MoveOf(from, to)); });
}

// Legality is not tested. A block takes only the coordinate along its own axis from the target,
// and a start cell without a person or an anchor returns the state unchanged.
PackedBoard::State PackedBoard::Apply(const State& s, const Move& m) const {
    State next = s;
    std::uint64_t from = Bit(m.col, m.row);
    if (s.people & from) {
        next.people = (s.people & ~from) | Bit(m.targetCol, m.targetRow);
    } else if (s.across & from) {
        next.across = (s.across & ~from) | Bit(m.targetCol, m.row);
    } else if (s.upright & from) {
        next.upright = (s.upright & ~from) | Bit(m.col, m.targetRow);
    }
    return next;
}

int PackedBoard::InHome(const State& s) const { return std::popcount(s.people & home_); }

Grid PackedBoard::ToGrid(const State& s) const {
    Grid g = fixedGrid_;
    for (int i = 0; i < cols_ * rows_; ++i) {
        std::uint64_t bit = std::uint64_t{1} << i;
        if (s.people & bit) g.occupant[i] = kPerson;
        if (s.across & bit) {
            g.occupant[i] = kAcross;
            // The far half needs no edge test: From accepts only blocks with both halves on the
            // board, and ForEachMove slides a block only while its far half has a free cell ahead.
            g.occupant[i + 1] = kRightHalf;
        }
        if (s.upright & bit) {
            g.occupant[i] = kUpright;
            g.occupant[i + cols_] = kUpHalf;
        }
    }
    return g;
}

std::optional<PackedBoard::State> PackedBoard::StateOf(const Grid& grid) const {
    auto other = From(grid);
    // Movable cells are empty in both fixed grids, so this compares floors and fixed occupants
    // only. The number of people or blocks may differ.
    if (!other || other->cols_ != cols_ || other->rows_ != rows_ || other->fixedGrid_ != fixedGrid_)
        return std::nullopt;
    return other->start_;
}

}  // namespace levels
