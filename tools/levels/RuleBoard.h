#pragma once
// A level on the game's own rule code: the rules library's board fed the
// level text and its move rules, the same code the game's board and move
// services answer with. Everything the tool says about moves and wins comes
// from here, so the tool cannot disagree with the game.
#include <string>
#include <vector>

#include "puzzle/rules/Board.h"
#include "tools/levels/LevelTypes.h"

namespace levels {

class RuleBoard {
public:
    explicit RuleBoard(const std::string& levelText);
    ~RuleBoard();
    RuleBoard(const RuleBoard&) = delete;
    RuleBoard& operator=(const RuleBoard&) = delete;

    // The level as read (size, stored solution, limit, stars), with the
    // cells as moves have left them.
    const rules::Level& Map() const { return board_.level(); }

    // Whether the text made a board at all (it had a size line).
    bool HasBoard() const;
    // The parser's authoring errors, in text order.
    const std::vector<std::string>& Errors() const;
    // The stored solution as the game reads it; entries that are not four
    // numbers, or not written exactly as the game records a move
    // ("0,00,2,0"), make it none, with *error naming the entry.
    std::optional<std::vector<Move>> StoredSolution(std::string* error) const;

    // The cells as digits. Empty grid without a board.
    Grid Cells() const;
    // Empty when every cell's column and row match its place in the board;
    // otherwise the first cell that no grid line described.
    std::string PlacementFault() const;

    // Every legal forward move, sorted by its four numbers: for a person each
    // direction with a jump target, for a friend block (by its anchor) every
    // other anchor position of its slide range.
    std::vector<Move> LegalMoves() const;
    // Empty when the move is legal, otherwise why not.
    std::string WhyIllegal(const Move& move) const;
    // Applies a legal move through the board service.
    void Apply(const Move& move);
    // The win test: every person on a home; a board without people counts as
    // won. False without a board.
    bool Won() const;
    int InHome() const;
    int People() const;

private:
    rules::LevelBoard board_;
};

}  // namespace levels
