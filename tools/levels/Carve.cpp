/*
 * Picks floor cells to remove as a 64-bit set, and rewrites a level text so that the cells of such
 * a set lose their floor. Both functions number a cell col + row × cols, so they must be given the
 * same width.
 */
#include "tools/levels/Carve.h"

#include <string_view>

#include "tools/levels/CellCodes.h"

namespace levels {

std::uint64_t CarvableCells(const Grid& grid, std::uint64_t occupied) {
    std::uint64_t cells = 0;
    // Stops at 64 cells, as a shift by 64 or more is undefined.
    for (int i = 0; i < grid.cols * grid.rows && i < 64; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (grid.floor[static_cast<std::size_t>(i)] == kFloorNormal && !(occupied & bit)) cells |= bit;
    }
    return cells;
}

std::string CarvedText(const std::string& text, int rows, std::uint64_t cells, int cols) {
    std::string out = text;
    // With 8 rows of 6, the first grid line is row 7 and its third token is cell 2 + 7 × 6 = 44.
    // One digit replaces another, so offsets stay valid.
    int row = rows - 1;
    std::size_t at = 0;
    while (at < out.size() && row >= 0) {
        std::size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string_view line(out.data() + at, end - at);
        if (at == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        // Classified as the game reads a line: what is none of the others is a grid line.
        const bool grid = !line.empty() && !line.starts_with("SIZE ") && !line.starts_with("Step") &&
                          !line.starts_with("LIMIT ") && !line.starts_with("STARS ");
        if (grid) {
            int col = 0;
            for (std::size_t i = at; i < end; ++i) {
                if (out[i] == ' ' || out[i] == '\r') continue;
                const bool tokenStart = i == at || out[i - 1] == ' ';
                if (!tokenStart) continue;
                const int cell = col + row * cols;
                if (cell >= 0 && cell < 64 && (cells >> cell & 1) && out[i] == '1') out[i] = '0';
                ++col;
            }
            --row;
        }
        at = end + 1;
    }
    return out;
}

}  // namespace levels
