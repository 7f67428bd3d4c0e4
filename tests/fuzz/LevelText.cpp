// Level texts: reading never reaches outside the board, for boards of any
// size the game takes; a board that reads cleanly is written back to grid
// lines that read to the same cells; and on boards the tools take, every
// move the rules list is legal, keeps the pieces and stays inside.
#include <string>

#include "engine/core/Log.h"
#include "puzzle/MapManager.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tools/levels/LevelCheck.h"
#include "tools/levels/LevelTypes.h"
#include "tools/levels/RuleBoard.h"

namespace {
std::string TextOf(const levels::Grid& grid) {
    std::string text = "SIZE " + std::to_string(grid.cols) + "/" + std::to_string(grid.rows) + "\n";
    for (const auto& line : levels::GridLines(grid)) text += line + "\n";
    return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::LogCapture quiet;  // authoring errors are expected
    quiet.Clear();
    levels::RuleBoard board{std::string(fuzz::Text(data, size))};
    if (!board.HasBoard()) return 0;
    const levels::Grid cells = board.Cells();
    FUZZ_CHECK(cells.cols == board.Map().maxCols && cells.rows == board.Map().maxRows);
    if (board.Errors().empty() && board.PlacementFault().empty() && cells.cols > 0 && cells.rows > 0) {
        levels::RuleBoard again{TextOf(cells)};
        FUZZ_CHECK(again.Errors().empty());
        FUZZ_CHECK(again.Cells() == cells);
    }
    // The game reads boards of any allowed size, but listing every move is
    // the tools' business, and they refuse boards beyond their size before
    // any work (listing a long line of people is quadratic).
    if (!levels::SizeFault(std::string(fuzz::Text(data, size))).empty()) return 0;
    const int people = board.People();
    // A short game: each time every listed move is checked, then one of
    // them (picked by the input's bytes) is played.
    for (std::size_t turn = 0; turn < 6; ++turn) {
        const auto moves = board.LegalMoves();
        if (moves.empty()) break;
        for (const auto& move : moves) {
            FUZZ_CHECK(board.WhyIllegal(move).empty());
            FUZZ_CHECK(cells.Inside(move.col, move.row) && cells.Inside(move.targetCol, move.targetRow));
        }
        board.Apply(moves[(size > turn ? data[turn] : turn) % moves.size()]);
        FUZZ_CHECK(board.People() == people);
        FUZZ_CHECK(board.InHome() <= people);
    }
    return 0;
}
