/*
 * Turns a level text into a rules::Level in one pass. Read resets the state and hands each line to
 * a reader chosen by how the line begins. The size line has to come before the grid lines, because
 * it builds the cells and sets currentRow_, which ReadGrid then counts down. Problems go through
 * Error and reading continues with the next line, so one pass collects the problems of the whole
 * text.
 */
#include "puzzle/rules/LevelTextReader.h"


#include "engine/core/Log.h"
#include "puzzle/rules/TextParts.h"

using puzzle_text::ParseInt32;
using puzzle_text::SplitNonEmpty;
using puzzle_text::Trim;

namespace {
// Makes carriage returns and tabs visible in messages, where they would otherwise be lost or break
// the line.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}
}  // namespace

void LevelTextReader::Read(std::string_view text) {
    level_.mapErrors.clear();
    level_.TipStepList.clear();
    // A level that never reaches a valid size line has no board, rather
    // than keeping the one of the level before.
    level_.cells.clear();
    level_.hasBoard = false;
    level_.maxCols = 0;
    level_.maxRows = 0;
    // Reset with the board, so that one reader can read several texts in turn.
    haveSize_ = false;
    currentRow_ = -1;
    lineNumber_ = 0;
    // Editors may put a UTF-8 byte-order mark before the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::size_t start = 0;
    // The equality allows a last pass at the very end of the text, which yields an empty line and
    // is skipped; after it start lies beyond the size and the loop ends.
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        ++lineNumber_;
        start = stop + 1;
        if (line.empty()) continue;

        // The first test that matches decides.
        if (line.starts_with("SIZE ")) ReadSize(line);
        else if (line.starts_with("Step")) ReadStep(line);
        else if (line.starts_with("LIMIT ")) ReadLimit(line);
        else if (line.starts_with("STARS ")) ReadStars(line);
        else ReadGrid(line);
    }

    // Zero makes Error leave out the line number, since the problems below concern the whole text.
    lineNumber_ = 0;
    if (!haveSize_) {
        Error("there is no size line");
    } else if (currentRow_ >= 0) {
        // currentRow_ is the next row to fill, so rows 0 to currentRow_ are still open: 5 grid
        // lines on a 7-row board leave it at 1, reported as 2 rows.
        Error(std::to_string(currentRow_ + 1) + " of the board's " + std::to_string(level_.maxRows) +
              " rows have no grid line; their cells stay empty");
    }
}

// Every check comes before the first change, so a refused size line leaves an earlier board and
// its row position as they were.
void LevelTextReader::ReadSize(std::string_view line) {
    std::vector<std::int32_t> size;
    if (!ReadNumbers(line, "SIZE", 2, size)) return;
    std::int32_t cols = size[0];
    std::int32_t rows = size[1];
    if (cols < 0 || rows < 0) {
        Error("size " + std::to_string(cols) + "/" + std::to_string(rows) + " is negative");
        return;
    }
    // Multiplied in 64 bits: 70000/70000 gives 4900000000, which would overflow 32 bits and could
    // slip under the limit.
    if (std::int64_t{cols} * rows > kMaxCells) {
        Error("size " + std::to_string(cols) + "/" + std::to_string(rows) + " is larger than " +
              std::to_string(kMaxCells) + " cells");
        return;
    }
    // Reported, yet carried out: the cells filled so far are discarded and the rows start again
    // from the top.
    if (haveSize_) Error("a second size line replaces the board");

    level_.maxCols = cols;
    level_.maxRows = rows;
    level_.cells.clear();
    level_.cells.reserve(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        // A cell that no grid line describes still knows where it is.
        for (std::int32_t c = 0; c < cols; ++c) level_.cells.push_back(rules::Cell{c, r});
    }
    level_.hasBoard = true;
    haveSize_ = true;
    // Grid lines list the top row first. A board of 0 rows starts at -1, so any grid line is
    // already one too many.
    currentRow_ = rows - 1;
}

// "Step3-1-0-1-4" splits into "Step3", "1", "0", "1" and "4" and is stored as "1,0,1,4". Pieces
// after the fifth are ignored.
void LevelTextReader::ReadStep(std::string_view line) {
    auto parts = SplitNonEmpty(Trim(line), '-');
    if (parts.size() < 5) {
        Error("step " + Quoted(Trim(line)) + " needs four numbers");
        return;
    }
    // All four are checked before the entry is built, so the solution never receives half a step.
    for (std::size_t i = 1; i <= 4; ++i) {
        if (!ParseInt32(parts[i])) {
            Error("step " + Quoted(Trim(line)) + ": " + Quoted(parts[i]) + " is not a number");
            return;
        }
    }
    // The step number (the first piece) is not read: the order of the lines is the
    // order of the solution.
    std::string entry;
    for (std::size_t i = 1; i <= 4; ++i) {
        if (i > 1) entry += ',';
        entry += parts[i];
    }
    level_.TipStepList.push_back(std::move(entry));
}

// Both numbers must parse before either field is set, so a bad line keeps the earlier limit.
// "LIMIT 0/10" gives type value 0 and limit 10.
void LevelTextReader::ReadLimit(std::string_view line) {
    std::vector<std::int32_t> values;
    if (!ReadNumbers(line, "LIMIT", 2, values)) return;
    level_.limitType = static_cast<LIMIT>(values[0]);
    level_.limit = values[1];
}

void LevelTextReader::ReadStars(std::string_view line) {
    std::vector<std::int32_t> values;
    if (!ReadNumbers(line, "STARS", 3, values)) return;
    level_.star1 = values[0];
    level_.star2 = values[1];
    level_.star3 = values[2];
}

void LevelTextReader::ReadGrid(std::string_view line) {
    if (!haveSize_) {
        Error("grid line " + Quoted(line) + " comes before the size line");
        return;
    }
    if (currentRow_ < 0) {
        Error("grid line " + Quoted(line) + " is one more than the board's " +
              std::to_string(level_.maxRows) + " rows");
        return;
    }
    auto tokens = SplitNonEmpty(line, ' ');
    std::size_t cols = static_cast<std::size_t>(level_.maxCols);
    // Stops at the shorter of the two: missing tokens leave the cells on the right with their
    // defaults, and extra ones never reach ReadCell.
    for (std::size_t k = 0; k < tokens.size() && k < cols; ++k)
        ReadCell(static_cast<std::int32_t>(k), tokens[k]);
    if (tokens.size() != cols) {
        Error("row " + std::to_string(currentRow_) + " has " + std::to_string(tokens.size()) +
              " cells, the board has " + std::to_string(level_.maxCols) + " columns" +
              (tokens.size() > cols ? "; the extra ones are skipped" : ""));
    }
    // The row counts as used even when tokens were wrong or missing, so the lines after it still
    // land on their own rows.
    --currentRow_;
}

// Both characters are checked before the cell is touched, so a bad token leaves it unchanged. "01"
// gives floor value 0 and occupant value 1.
void LevelTextReader::ReadCell(std::int32_t col, std::string_view token) {
    if (token.size() < 2) {
        Error("token " + Quoted(token) + " is shorter than two characters");
        return;
    }
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(token[0]) || !digit(token[1])) {
        Error("token " + Quoted(token) + " does not begin with two digits");
        return;
    }
    // The same layout as LevelBoard::CellAt: column 2 of row 3 with 5 columns is index 17. The
    // bounds are tested before the index is used.
    auto index = static_cast<std::size_t>(col) + static_cast<std::size_t>(currentRow_) * level_.maxCols;
    if (col < 0 || currentRow_ < 0 || col >= level_.maxCols || index >= level_.cells.size()) return;
    rules::Cell* square = &level_.cells[index];
    // Further characters of a token are ignored.
    square->floor = static_cast<FloorType>(token[0] - '0');
    square->obstacle = static_cast<ObsType>(token[1] - '0');
    square->col = col;
    square->row = currentRow_;
}

// "SIZE 5/7" loses its word, and "5/7" becomes {5, 7}. Pieces beyond count are ignored. On false
// the vector may hold the numbers before the bad one, so callers must not use it.
bool LevelTextReader::ReadNumbers(std::string_view line, std::string_view word, std::size_t count,
                                  std::vector<std::int32_t>& numbers) {
    std::string_view rest = Trim(line.substr(word.size()));
    auto parts = SplitNonEmpty(rest, '/');
    if (parts.size() < count) {
        Error(Quoted(Trim(line)) + " needs " + std::to_string(count) + " numbers separated by \"/\"");
        return false;
    }
    numbers.clear();
    for (std::size_t i = 0; i < count; ++i) {
        auto value = ParseInt32(parts[i]);
        if (!value) {
            Error(Quoted(Trim(line)) + ": " + Quoted(parts[i]) + " is not a number");
            return false;
        }
        numbers.push_back(*value);
    }
    return true;
}

void LevelTextReader::Error(const std::string& problem) {
    std::string text = lineNumber_ > 0 ? "level line " + std::to_string(lineNumber_) + ": " + problem
                                       : "level: " + problem;
    eng::Log::Error(text);
    // The text is moved into the list, so this has to follow the log call.
    level_.mapErrors.push_back(std::move(text));
}
