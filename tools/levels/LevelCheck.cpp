#include "tools/levels/LevelCheck.h"

#include "tools/levels/CellCodes.h"

namespace levels {

std::unique_ptr<RuleBoard> LoadBoard(const std::string& text, std::string* error) {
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
        if (board.Won() && i + 1 < stored->size())
            return "stored solution wins after step " + std::to_string(i + 1) + " of " +
                   std::to_string(stored->size());
    }
    if (!board.Won()) return "stored solution does not win";
    return {};
}

}  // namespace

PreparedCheck PrepareCheck(const std::string& text) {
    PreparedCheck prepared;
    std::string error;
    auto board = LoadBoard(text, &error);
    if (!board) {
        prepared.fault = error;
        return prepared;
    }
    Grid cells = board->Cells();
    for (int row = 0; row < cells.rows && prepared.fault.empty(); ++row)
        for (int col = 0; col < cells.cols && prepared.fault.empty(); ++col)
            if (cells.Floor(col, row) == kFloorNone && cells.Occupant(col, row) != kEmpty)
                prepared.fault = "a piece stands on " + std::to_string(col) + "," + std::to_string(row) +
                                 ", a cell without floor";
    if (prepared.fault.empty() && board->People() == 0) prepared.fault = "no person on the board";
    if (prepared.fault.empty() && board->Won()) prepared.fault = "already solved: every person starts at home";
    if (!prepared.fault.empty()) return prepared;
    prepared.board = PackBoard(*board, &error);
    if (!prepared.board) {
        prepared.fault = error;
        return prepared;
    }
    prepared.solutionFault = StoredSolutionFault(*board, &prepared.storedMoves);
    return prepared;
}

CheckResult FinishCheck(const PreparedCheck& prepared, std::size_t stateLimit) {
    CheckResult result;
    if (!prepared.fault.empty() || !prepared.board) {
        result.reason = prepared.fault;
        return result;
    }
    SolveResult solved = Solve(*prepared.board, stateLimit);
    result.states = solved.states;
    if (solved.status == SolveResult::Status::Unsolvable)
        result.reason = "unsolvable";
    else if (solved.status == SolveResult::Status::LimitReached)
        result.reason = "search limit of " + std::to_string(stateLimit) + " positions reached";
    else if (!prepared.solutionFault.empty())
        result.reason = prepared.solutionFault;
    else if (prepared.storedMoves != solved.moves.size())
        result.reason = "stored solution has " + std::to_string(prepared.storedMoves) +
                        " moves, the shortest has " + std::to_string(solved.moves.size());
    result.moves = static_cast<int>(solved.moves.size());
    result.ok = result.reason.empty();
    return result;
}

CheckResult CheckLevel(const std::string& text, std::size_t stateLimit) {
    return FinishCheck(PrepareCheck(text), stateLimit);
}

}  // namespace levels
