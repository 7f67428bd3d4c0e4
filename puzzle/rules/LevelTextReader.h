#pragma once
// Reads a level text into a board.
//
// The text is cut at every line feed, empty pieces dropped. Each line is a
// size line ("SIZE 5/7"), a solution step line ("Step3-1-0-1-4"), a limit
// line ("LIMIT 0/10"), a star line ("STARS 1/2/3") or else a grid line of
// two-digit cell tokens, floor then occupant, listed from the top row down
// and from left to right. A line may end in a carriage return.
//
// Anything that cannot be read is an authoring error: it is logged as
// "level line N: ..." and skipped, and nothing is written outside the board.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/rules/Board.h"

class LevelTextReader {
public:
    // The largest board a level may ask for, in cells.
    static constexpr std::int64_t kMaxCells = 100000;

    explicit LevelTextReader(rules::Level& level) : level_(level) {}

    // Fills the level from the text: a new board on its size line, a new
    // solution; the limit and stars only where the text has their lines.
    // The authoring errors found are left in level.mapErrors.
    void Read(std::string_view text);

private:
    void ReadSize(std::string_view line);
    void ReadStep(std::string_view line);
    void ReadLimit(std::string_view line);
    void ReadStars(std::string_view line);
    void ReadGrid(std::string_view line);
    void ReadCell(std::int32_t col, std::string_view token);

    // The numbers of "WORD a/b/c"; false (with the error reported) unless
    // there are at least `count` of them and each is a decimal number.
    bool ReadNumbers(std::string_view line, std::string_view word, std::size_t count,
                     std::vector<std::int32_t>& numbers);
    void Error(const std::string& problem);

    rules::Level& level_;
    std::size_t lineNumber_ = 0;  // 1-based, counting empty lines too
    bool haveSize_ = false;
    std::int32_t currentRow_ = -1;
};
