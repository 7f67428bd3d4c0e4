#include "tools/levels/PackedBoard.h"

#include <bit>

#include "tools/levels/CellCodes.h"

namespace levels {

std::optional<PackedBoard> PackedBoard::From(const Grid& grid, std::string* why) {
    std::string fault = GridFault(grid);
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
    for (int row = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.cols; ++col) {
            std::uint64_t bit = b.Bit(col, row);
            int i = grid.Index(col, row);
            if (grid.floor[i] == kFloorHome) b.home_ |= bit;
            if (grid.floor[i] == kFloorNone) b.hole_ |= bit;
            switch (grid.occupant[i]) {
                case kPerson: b.start_.people |= bit; break;
                case kAcross: b.start_.across |= bit; break;
                case kUpright: b.start_.upright |= bit; break;
                case kEmpty:
                case kUpHalf:
                case kRightHalf: break;
                default: b.fixed_ |= bit; continue;
            }
            b.fixedGrid_.occupant[i] = kEmpty;
        }
    }
    return b;
}

void PackedBoard::Moves(const State& s, std::vector<Move>& out) const {
    out.clear();
    const std::uint64_t occupied = Occupied(s);
    // Columns outside, rows inside, and the directions left, down, up, right:
    // the moves come out already sorted by their four numbers.
    static constexpr int kDirs[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (int col = 0; col < cols_; ++col) {
        for (int row = 0; row < rows_; ++row) {
            std::uint64_t bit = Bit(col, row);
            if (s.people & bit) {
                for (const auto& d : kDirs) {
                    int c = col + d[0];
                    int r = row + d[1];
                    int hops = 1;
                    while (c >= 0 && r >= 0 && c < cols_ && r < rows_ && !Free(occupied, c, r)) {
                        c += d[0];
                        r += d[1];
                        ++hops;
                    }
                    if (hops > 1 && c >= 0 && r >= 0 && c < cols_ && r < rows_) out.push_back({col, row, c, r});
                }
            } else if (s.across & bit) {
                Slides(occupied, col, row, true, out);
            } else if (s.upright & bit) {
                Slides(occupied, col, row, false, out);
            }
        }
    }
}

void PackedBoard::Slides(std::uint64_t occupied, int col, int row, bool across, std::vector<Move>& out) const {
    // Positions along the block's axis: columns of its row, or rows of its column.
    const int size = across ? cols_ : rows_;
    const int at = across ? col : row;
    auto occupiedAt = [&](int k) { return (occupied & (across ? Bit(k, row) : Bit(col, k))) != 0; };
    int max = size - 2;
    for (int k = at + 2; k < size; ++k) {
        if (occupiedAt(k)) {
            max = k - 2;
            break;
        }
    }
    int min = at;
    while (min - 1 >= 0 && !occupiedAt(min - 1)) --min;
    for (int k = min; k <= max; ++k)
        if (k != at) out.push_back(across ? Move{col, row, k, row} : Move{col, row, col, k});
}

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
    if (!other || other->cols_ != cols_ || other->rows_ != rows_ || other->fixedGrid_ != fixedGrid_)
        return std::nullopt;
    return other->start_;
}

std::uint64_t PackedBoard::Hash(const State& s) {
    // Multiply-xor of the three masks, then one final mix of the high bits
    // into the low ones (the table uses the low bits).
    std::uint64_t h = s.people * 0x9e3779b97f4a7c15ull ^ s.across * 0xc2b2ae3d27d4eb4full ^
                      s.upright * 0x165667b19e3779f9ull;
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    return h ^ (h >> 32);
}

}  // namespace levels
