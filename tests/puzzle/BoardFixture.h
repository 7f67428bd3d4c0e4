#pragma once
// Small helpers for the puzzle tests: level texts from lines, and a board's
// cells written back as grid rows.
#include <initializer_list>
#include <string>

#include "puzzle/MapManager.h"

namespace board_test {

// The lines joined by "\n".
inline std::string Level(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += '\n';
    }
    return text;
}

// The cells as grid rows from the top row down, each cell written as its
// floor and occupant values ("12"), cells separated by " ", rows by "/".
inline std::string Grid(const MapManager& map) {
    std::string out;
    for (int row = map.maxRows - 1; row >= 0; --row) {
        if (!out.empty()) out += '/';
        for (int col = 0; col < map.maxCols; ++col) {
            SquarePtr cell = map.GetData(col, row);
            if (col > 0) out += ' ';
            if (!cell) {
                out += "??";
                continue;
            }
            out += std::to_string(static_cast<int>(cell->floor));
            out += std::to_string(static_cast<int>(cell->obstacle));
        }
    }
    return out;
}

// A board loaded from the lines.
inline void Load(MapManager& map, std::initializer_list<const char*> lines) {
    map.SetMapData(Level(lines));
}

}  // namespace board_test
