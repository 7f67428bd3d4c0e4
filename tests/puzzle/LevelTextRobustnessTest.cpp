// Whatever a level text holds, reading it and playing on the board it gives
// stays inside the board (run under the address and undefined-behaviour
// sanitizers).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/core/Log.h"
#include "puzzle/MapManager.h"
#include "puzzle/MoveManager.h"

namespace {

// Every rule query on every cell and direction, and every move they allow.
void PlayEverything(MapManager& map, MoveManager& moves) {
    const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    // Both loops run one step past the board on either side, so the queries also get coordinates
    // such as -1 and maxCols.
    for (int row = -1; row <= map.maxRows; ++row) {
        for (int col = -1; col <= map.maxCols; ++col) {
            SquarePtr cell = map.GetData(col, row);
            for (const auto& d : dirs) {
                moves.GetCantMoveCauseID(col, row, CRData(d[0], d[1]));
                // Moves are played as soon as they are found, so later cells are queried on a
                // board that earlier moves have already changed.
                if (SquarePtr target = moves.GetDirTargetData(col, row, d[0], d[1]))
                    map.SwapMapData(col, row, target->col, target->row);
            }
            CRData min, max;
            moves.GetFirendCRClamp(cell, min, max);
            map.SwapMapData(col, row, max.col, max.row);
            map.SwapMapData(col, row, min.col, min.row);
            // This jump ignores the sliding rules. On a 4 by 3 board (0,2) leads to (3,0), still
            // inside, while (1,2) leads to column 4, outside.
            map.SwapMapData(col, row, col + 3, row - 2);
        }
    }
    EXPECT_LE(map.GetInHomeCount(), map.GetPeopleCount());
}

TEST(LevelTextRobustness, MutatedLevelsNeverReachOutsideTheBoard) {
    const std::string base =
        "Step1-0-0-2-0\r\nSIZE 4/3\r\nLIMIT 0/10\r\nSTARS 1/2/3\r\n"
        "15 10 10 12\r\n13 14 16 10\r\n12 11 20 00\r\n";
    // Digits, separators and the letters of the line keywords let an edit turn a valid line into
    // an almost valid one.
    const std::string alphabet = "0123456789 /-\r\nSIZEStepLIMITSTARS\t+x";
    std::mt19937 random(20261223);
    eng::LogCapture log;  // the authoring errors are expected
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        int edits = 1 + static_cast<int>(random() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length: insertion then appends, while erasing and
            // replacing skip it. With 5 characters it runs from 0 to 5.
            std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0: text.insert(text.begin() + at, c); break;
                case 1: if (at < text.size()) text.erase(at, 1); break;
                default: if (at < text.size()) text[at] = c; break;
            }
        }
        MapManager map;
        MoveManager moves;
        moves.UseBoard(&map);
        map.SetMapData(text);
        // An edit can spoil the size line and leave no board; the size check is then skipped, but
        // the queries below still run.
        if (map.GetMapData()) {
            ASSERT_EQ(map.GetMapData()->size(),
                      static_cast<std::size_t>(map.maxCols) * static_cast<std::size_t>(map.maxRows))
                << text;
        }
        PlayEverything(map, moves);
        log.Clear();
    }
}

TEST(LevelTextRobustness, RandomTextsNeverReachOutsideTheBoard) {
    std::mt19937 random(7);
    eng::LogCapture log;
    for (int round = 0; round < 2000; ++round) {
        // Either side is 0 to 5, so boards without any cell can come up too.
        std::string text = "SIZE " + std::to_string(random() % 6) + "/" + std::to_string(random() % 6) + "\n";
        int length = static_cast<int>(random() % 120);
        for (int i = 0; i < length; ++i) {
            // Of ten picks, six give a digit 0 to 7, two a space and two a line break.
            unsigned pick = random() % 10;
            text += pick < 6 ? static_cast<char>('0' + random() % 8) : pick < 8 ? ' ' : '\n';
        }
        MapManager map;
        MoveManager moves;
        moves.UseBoard(&map);
        map.SetMapData(text);
        PlayEverything(map, moves);
        log.Clear();
    }
}

}  // namespace
