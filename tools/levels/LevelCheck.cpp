/*
 * Checks a level text in two stages. The first parses it, tests the starting position and replays
 * the stored solution on the rule code; the second searches the packed board for the shortest
 * solution and for pieces that reach holes. The prepared result carries everything the second
 * stage needs, and the position limit matters only there. Faults are texts, with empty meaning
 * none, and the first one found decides the result, while warnings never fail a level.
 */
#include "tools/levels/LevelCheck.h"

#include "puzzle/rules/TextParts.h"
#include "tools/levels/CellCodes.h"

namespace levels {

// Looks at every SIZE line, not just the first. Lines with too few parts or unreadable numbers are
// passed over, so an empty result does not mean the size is valid.
std::string SizeFault(const std::string& text) {
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        // On a last line without a newline, stop is npos: the line takes all that is left and rest
        // becomes empty, which ends the loop.
        std::size_t stop = rest.find('\n');
        std::string_view line = rest.substr(0, stop);
        rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
        if (!line.starts_with("SIZE ")) continue;
        auto parts = puzzle_text::SplitNonEmpty(puzzle_text::Trim(line.substr(5)), '/');
        if (parts.size() < 2) continue;  // the reader names this fault
        auto cols = puzzle_text::ParseInt32(parts[0]);
        auto rows = puzzle_text::ParseInt32(parts[1]);
        if (cols && rows && (*cols > kMaxToolSide || *rows > kMaxToolSide))
            return "the board is " + std::to_string(*cols) + " x " + std::to_string(*rows) +
                   "; the level tools take at most " + std::to_string(kMaxToolSide) + " columns and " +
                   std::to_string(kMaxToolSide) + " rows";
    }
    return {};
}

// Returns null on any fault and writes the text through error if one was given. Only the first
// fault is reported.
std::unique_ptr<RuleBoard> LoadBoard(const std::string& text, std::string* error) {
    // Refused before the rule code sees it: the moves of a person are looked
    // for along its whole row and column.
    if (std::string size = SizeFault(text); !size.empty()) {
        if (error) *error = size;
        return nullptr;
    }
    // The order matters: reader errors come before the missing board, and the placement and grid
    // tests run only once a board exists.
    auto board = std::make_unique<RuleBoard>(text);
    std::string fault;
    if (!board->Errors().empty())
        fault = board->Errors().front();
    else if (!board->HasBoard())
        fault = "no SIZE line";
    else if (std::string placed = board->PlacementFault(); !placed.empty())
        fault = placed;
    else
        fault = GridFault(board->Cells());
    if (!fault.empty()) {
        if (error) *error = fault;
        return nullptr;
    }
    return board;
}

std::optional<PackedBoard> PackBoard(const RuleBoard& board, std::string* error) {
    return PackedBoard::From(board.Cells(), error);
}

namespace {

// Plays the stored solution on the rule code; empty when it is legal and
// wins with its last step, otherwise what is wrong.
std::string StoredSolutionFault(RuleBoard& board, std::size_t* length) {
    // The replay changes the board passed in, so it must be at the starting position and is no
    // longer there afterwards. The length stays untouched when the steps cannot be read, but is
    // set even if a later step proves illegal.
    std::string error;
    auto stored = board.StoredSolution(&error);
    if (!stored) return error;
    *length = stored->size();
    if (stored->empty()) return "no stored solution";
    for (std::size_t i = 0; i < stored->size(); ++i) {
        const Move& m = (*stored)[i];
        std::string why = board.WhyIllegal(m);
        if (!why.empty())
            return "stored step " + std::to_string(i + 1) + " (" + MoveText(m) + ") is illegal: " + why;
        board.Apply(m);
        // A win is accepted only on the last step: in a solution of 5 steps, a win after step 4 is
        // a fault.
        if (board.Won() && i + 1 < stored->size())
            return "stored solution wins after step " + std::to_string(i + 1) + " of " +
                   std::to_string(stored->size());
    }
    if (!board.Won()) return "stored solution does not win";
    return {};
}

}  // namespace

std::vector<std::string> TextWarnings(const std::string& text) {
    std::vector<std::string> warnings;
    std::string_view rest(text);
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    // Blank lines are counted too, so the numbers match those of a text editor.
    for (int number = 1; !rest.empty(); ++number) {
        std::size_t stop = rest.find('\n');
        std::string_view line = puzzle_text::Trim(rest.substr(0, stop));
        rest = stop == std::string_view::npos ? std::string_view() : rest.substr(stop + 1);
        const std::string at = "line " + std::to_string(number) + ": ";
        if (line.starts_with("Step")) {
            // The word before the first dash is a part as well, so four numbers make five parts
            // and a sixth part triggers the warning.
            if (puzzle_text::SplitNonEmpty(line, '-').size() > 5)
                warnings.push_back(at + "step \"" + std::string(line) +
                                   "\" has more than four numbers; the game reads the first four");
        } else if (!line.empty() && !line.starts_with("SIZE ") && !line.starts_with("LIMIT ") &&
                   !line.starts_with("STARS ")) {
            // Any line with no known prefix is taken as a grid row; there "12" passes and "123" is
            // reported.
            for (std::string_view token : puzzle_text::SplitNonEmpty(line, ' '))
                if (puzzle_text::Trim(token).size() > 2)
                    warnings.push_back(at + "token \"" + std::string(puzzle_text::Trim(token)) +
                                       "\" has characters after its two digits; the game ignores them");
        }
    }
    return warnings;
}

// A fault stops the preparation and leaves the packed board empty. A bad stored solution is kept
// apart in solutionFault, so the level can still be solved.
PreparedCheck PrepareCheck(const std::string& text) {
    PreparedCheck prepared;
    prepared.warnings = TextWarnings(text);
    std::string error;
    auto board = LoadBoard(text, &error);
    if (!board) {
        prepared.fault = error;
        return prepared;
    }
    Grid cells = board->Cells();
    // Both loop conditions test the fault, so the scan ends at the first piece found on a hole.
    for (int row = 0; row < cells.rows && prepared.fault.empty(); ++row)
        for (int col = 0; col < cells.cols && prepared.fault.empty(); ++col)
            if (cells.Floor(col, row) == kFloorNone && cells.Occupant(col, row) != kEmpty)
                prepared.fault = "a piece stands on " + std::to_string(col) + "," + std::to_string(row) +
                                 ", a cell without floor";
    // Tested before the win, so a board without people gets this message and not the one about
    // being solved.
    if (prepared.fault.empty() && board->People() == 0) prepared.fault = "no person on the board";
    if (prepared.fault.empty() && board->Won()) prepared.fault = "already solved: every person starts at home";
    if (!prepared.fault.empty()) return prepared;
    // Packed before the replay, which moves the pieces on this same board; the search has to begin
    // at the level's start.
    prepared.board = PackBoard(*board, &error);
    if (!prepared.board) {
        prepared.fault = error;
        return prepared;
    }
    prepared.solutionFault = StoredSolutionFault(*board, &prepared.storedMoves);
    return prepared;
}

// Leaves the prepared check unchanged, so it can be finished again with another limit.
CheckResult FinishCheck(const PreparedCheck& prepared, std::size_t stateLimit) {
    CheckResult result;
    result.warnings = prepared.warnings;
    if (!prepared.fault.empty() || !prepared.board) {
        result.reason = prepared.fault;
        return result;
    }
    SolveResult solved = Solve(*prepared.board, stateLimit);
    result.states = solved.states;
    // A search that failed or was cut off has no shortest length to compare with, so both cases
    // come before the stored solution. The lengths are compared only if the replay found no fault.
    if (solved.status == SolveResult::Status::Unsolvable)
        result.reason = "unsolvable";
    else if (solved.status == SolveResult::Status::LimitReached)
        result.reason = "search limit of " + std::to_string(stateLimit) + " positions reached";
    else if (!prepared.solutionFault.empty())
        result.reason = prepared.solutionFault;
    else if (prepared.storedMoves != solved.moves.size())
        result.reason = "stored solution has " + std::to_string(prepared.storedMoves) +
                        " moves, the shortest has " + std::to_string(solved.moves.size());
    // This further search is made only for a level that has passed so far. A result of -2 means
    // the limit was reached, which fails the level because nothing was proved. With 5 columns,
    // hole 17 is reported as 2,3.
    if (result.reason.empty()) {
        // Holes only shape the board: no position a player can reach may put
        // a piece on one (nothing would be drawn under it).
        int hole = FirstHoleReached(*prepared.board, stateLimit);
        const int cols = prepared.board->Cols();
        if (hole == -2)
            result.reason = "search limit of " + std::to_string(stateLimit) +
                            " positions reached while proving no piece reaches a hole";
        else if (hole >= 0)
            result.reason = "a piece can be moved onto " + std::to_string(hole % cols) + "," +
                            std::to_string(hole / cols) + ", a cell without floor";
    }
    // Filled in even when the level fails, so a rejected stored solution still comes with the
    // length the solver found.
    result.moves = static_cast<int>(solved.moves.size());
    result.ok = result.reason.empty();
    return result;
}

CheckResult CheckLevel(const std::string& text, std::size_t stateLimit) {
    return FinishCheck(PrepareCheck(text), stateLimit);
}

}  // namespace levels
