/*
 * Turns and mirrors boards, and compares two boards regardless of how they lie. A transform is a
 * run of quarter turns followed by an optional mirror, and the comparison tries all eight
 * combinations. Two-cell blocks need care, because a turn or mirror can change which half is the
 * anchor.
 */
#include "tools/levels/Symmetry.h"

#include <algorithm>

#include "tools/levels/CellCodes.h"

namespace levels {

namespace {

// One quarter turn clockwise: the top row becomes the right column.
Grid TurnedOnce(const Grid& g) {
    Grid out(g.rows, g.cols, kFloorNormal, kEmpty);
    auto place = [&](int col, int row) { return out.Index(row, g.cols - 1 - col); };
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            const int from = g.Index(col, row);
            const int to = place(col, row);
            out.floor[to] = g.floor[from];
            int o = g.occupant[from];
            if (o == kUpHalf || o == kRightHalf) continue;  // placed with their anchors
            // The anchor changes cell: in a grid 3 wide, a block at columns 0 and 1 lands in rows
            // 2 and 1, and an upright anchor is the half with the smaller row.
            if (o == kAcross) {
                // (col, row) and (col + 1, row) become one column: the second lies lower.
                out.occupant[place(col + 1, row)] = kUpright;
                out.occupant[to] = kUpHalf;
            } else if (o == kUpright) {
                // (col, row) and (col, row + 1) become one row: the second lies to the right.
                out.occupant[to] = kAcross;
                out.occupant[place(col, row + 1)] = kRightHalf;
            } else {
                out.occupant[to] = o;
            }
        }
    }
    return out;
}

Grid Mirrored(const Grid& g) {
    Grid out(g.cols, g.rows, kFloorNormal, kEmpty);
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            const int from = g.Index(col, row);
            const int to = out.Index(g.cols - 1 - col, row);
            out.floor[to] = g.floor[from];
            int o = g.occupant[from];
            // Left and right swap, so the halves swap roles; upright blocks keep theirs.
            if (o == kAcross) o = kRightHalf;
            else if (o == kRightHalf) o = kAcross;
            out.occupant[to] = o;
        }
    }
    return out;
}

}  // namespace

Grid Transformed(const Grid& grid, int turns, bool mirror) {
    Grid g = grid;
    // Brings negative turns into 0 to 3: -1 becomes 3.
    for (int i = 0; i < ((turns % 4) + 4) % 4; ++i) g = TurnedOnce(g);
    return mirror ? Mirrored(g) : g;
}

int BoardDistance(const Grid& a, const Grid& b) {
    int best = -1;
    for (int turns = 0; turns < 4; ++turns) {
        for (bool mirror : {false, true}) {
            Grid t = Transformed(a, turns, mirror);
            // Boards whose sizes match in no orientation leave best at -1.
            if (t.cols != b.cols || t.rows != b.rows) continue;
            int differ = 0;
            // A cell counts once even when both floor and occupant differ.
            for (std::size_t i = 0; i < t.floor.size(); ++i)
                differ += t.floor[i] != b.floor[i] || t.occupant[i] != b.occupant[i];
            best = best < 0 ? differ : std::min(best, differ);
        }
    }
    return best;
}

}  // namespace levels
