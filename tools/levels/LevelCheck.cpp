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

CheckResult CheckLevel(const std::string& text, std::size_t stateLimit) {
    CheckResult result;
    auto fail = [&result](std::string reason) {
        result.reason = std::move(reason);
        return result;
    };
    std::string error;
    auto board = LoadBoard(text, &error);
    if (!board) return fail(error);
    Grid cells = board->Cells();
    for (int row = 0; row < cells.rows; ++row)
        for (int col = 0; col < cells.cols; ++col)
            if (cells.Floor(col, row) == kFloorNone && cells.Occupant(col, row) != kEmpty)
                return fail("a piece stands on " + std::to_string(col) + "," + std::to_string(row) +
                            ", a cell without floor");
    if (board->People() == 0) return fail("no person on the board");
    if (board->Won()) return fail("already solved: every person starts at home");

    auto packed = PackBoard(*board, &error);
    if (!packed) return fail(error);
    SolveResult solved = Solve(*packed, stateLimit);
    if (solved.status == SolveResult::Status::Unsolvable) return fail("unsolvable");
    if (solved.status == SolveResult::Status::LimitReached)
        return fail("search limit of " + std::to_string(stateLimit) + " positions reached");

    auto stored = board->StoredSolution(&error);
    if (!stored) return fail(error);
    if (stored->empty()) return fail("no stored solution");
    for (std::size_t i = 0; i < stored->size(); ++i) {
        const Move& m = (*stored)[i];
        std::string why = board->WhyIllegal(m);
        if (!why.empty())
            return fail("stored step " + std::to_string(i + 1) + " (" + MoveText(m) + ") is illegal: " + why);
        board->Apply(m);
        if (board->Won() && i + 1 < stored->size())
            return fail("stored solution wins after step " + std::to_string(i + 1) + " of " +
                        std::to_string(stored->size()));
    }
    if (!board->Won()) return fail("stored solution does not win");
    if (stored->size() != solved.moves.size())
        return fail("stored solution has " + std::to_string(stored->size()) + " moves, the shortest has " +
                    std::to_string(solved.moves.size()));
    result.ok = true;
    result.moves = static_cast<int>(solved.moves.size());
    result.states = solved.states;
    return result;
}

}  // namespace levels
