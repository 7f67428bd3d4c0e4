/*
 * Answers questions about a level's moves, wins and stored solution by asking the rules library
 * instead of working the rules out again. The constructor parses the text once into board_, and
 * the queries read that one board, so after Apply they describe the changed position. WhyIllegal
 * looks a move up in the list from LegalMoves and only then words a reason. A text without a size
 * line leaves no board, so the methods that walk the cells test HasBoard first.
 */
#include "tools/levels/RuleBoard.h"

#include <algorithm>

#include "puzzle/rules/LevelTextReader.h"
#include "puzzle/rules/MoveRules.h"

namespace levels {

namespace {

std::string At(int col, int row) { return std::to_string(col) + "," + std::to_string(row); }

}  // namespace

namespace {
// The reader fills the level it is constructed with, so the local is what gets returned, ready for
// the constructor's initializer list.
rules::Level Read(const std::string& levelText) {
    rules::Level level;
    LevelTextReader(level).Read(levelText);
    return level;
}
}  // namespace

RuleBoard::RuleBoard(const std::string& levelText) : board_(Read(levelText)) {}

RuleBoard::~RuleBoard() = default;

bool RuleBoard::HasBoard() const { return Map().hasBoard; }

const std::vector<std::string>& RuleBoard::Errors() const { return Map().mapErrors; }

// An empty step list gives an empty vector, not none. The first bad entry ends the reading, and
// error may be null.
std::optional<std::vector<Move>> RuleBoard::StoredSolution(std::string* error) const {
    std::vector<Move> steps;
    for (std::size_t i = 0; i < Map().TipStepList.size(); ++i) {
        auto move = ParseMove(Map().TipStepList[i]);
        if (!move) {
            if (error) *error = "stored step " + std::to_string(i + 1) + " \"" + Map().TipStepList[i] +
                                "\" is not four numbers";
            return std::nullopt;
        }
        // The game tells whether the player still follows the solution by
        // comparing its own record with these entries as texts.
        if (MoveText(*move) != Map().TipStepList[i]) {
            // With "0,00,2,0" read as 0, 0, 2, 0 and written back as "0,0,2,0", the numbers agree
            // but the texts do not.
            if (error) *error = "stored step " + std::to_string(i + 1) + " \"" + Map().TipStepList[i] +
                                "\" is not in the form the game records moves in (" + MoveText(*move) + ")";
            return std::nullopt;
        }
        steps.push_back(*move);
    }
    return steps;
}

Grid RuleBoard::Cells() const {
    if (!HasBoard()) return Grid();
    // Floor and occupant start as 0, and a position for which the board has no cell keeps those
    // zeros.
    Grid g(Map().maxCols, Map().maxRows, 0, 0);
    for (int row = 0; row < g.rows; ++row) {
        for (int col = 0; col < g.cols; ++col) {
            const rules::Cell* cell = board_.CellAt(col, row);
            if (!cell) continue;
            g.floor[g.Index(col, row)] = static_cast<int>(cell->floor);
            g.occupant[g.Index(col, row)] = static_cast<int>(cell->obstacle);
        }
    }
    return g;
}

std::string RuleBoard::PlacementFault() const {
    if (!HasBoard()) return "no SIZE line";
    for (int row = 0; row < Map().maxRows; ++row) {
        for (int col = 0; col < Map().maxCols; ++col) {
            const rules::Cell* cell = board_.CellAt(col, row);
            // A cell carries its own column and row, and a mismatch with the place it was fetched
            // from means no line filled it in. Rows are the outer loop, so a fault at 3,0 is
            // reported before one at 0,1.
            if (!cell || cell->col != col || cell->row != row)
                return "cell " + At(col, row) + " is not described by any grid line";
        }
    }
    return {};
}

std::vector<Move> RuleBoard::LegalMoves() const {
    std::vector<Move> moves;
    if (!HasBoard()) return moves;
    static constexpr int kDirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (int row = 0; row < Map().maxRows; ++row) {
        for (int col = 0; col < Map().maxCols; ++col) {
            const rules::Cell* cell = board_.CellAt(col, row);
            if (!cell) continue;
            // Blocks are matched by their anchor values alone. The FRIEND_UP and FRIEND_RIGHT
            // halves fall through both branches, so a block is not listed a second time.
            if (cell->obstacle == ObsType::PEOPLE) {
                for (const auto& d : kDirs) {
                    if (const rules::Cell* target = rules::JumpTarget(board_, col, row, d[0], d[1]))
                        moves.push_back({col, row, target->col, target->row});
                }
            } else if (cell->obstacle == ObsType::FRIEND2_1 || cell->obstacle == ObsType::FRIEND1_2) {
                CRData min, max;
                rules::FriendRange(board_, *cell, min, max);
                // Both ends of the range count; the present anchor is skipped because staying put
                // is no move.
                for (int c = min.col; c <= max.col; ++c)
                    for (int r = min.row; r <= max.row; ++r)
                        if (c != col || r != row) moves.push_back({col, row, c, r});
            }
        }
    }
    // The scan goes row by row, but moves compare by column first: a piece at 1,0 is met before
    // one at 0,1 and must come after it. The binary search in WhyIllegal relies on this order.
    std::sort(moves.begin(), moves.end());
    return moves;
}

std::string RuleBoard::WhyIllegal(const Move& m) const {
    std::vector<Move> legal = LegalMoves();
    if (std::binary_search(legal.begin(), legal.end(), m)) return {};
    // Without a board the legal list is empty and cell is null, so the answer is the "no cell"
    // text.
    const rules::Cell* cell = HasBoard() ? board_.CellAt(m.col, m.row) : nullptr;
    if (!cell) return "no cell " + At(m.col, m.row) + " on the board";
    if (!board_.CellAt(m.targetCol, m.targetRow)) return "no cell " + At(m.targetCol, m.targetRow) + " on the board";
    switch (cell->obstacle) {
        case ObsType::NONE: return "no piece on " + At(m.col, m.row);
        case ObsType::OBS: return "the obstacle on " + At(m.col, m.row) + " never moves";
        // A half names its anchor: the upper half on 2,4 points to the block at 2,3.
        case ObsType::FRIEND_UP:
            return "the upper half on " + At(m.col, m.row) + " moves with its friend block at " +
                   At(m.col, m.row - 1);
        case ObsType::FRIEND_RIGHT:
            return "the right half on " + At(m.col, m.row) + " moves with its friend block at " +
                   At(m.col - 1, m.row);
        case ObsType::PEOPLE:
            return "the person on " + At(m.col, m.row) + " cannot jump to " + At(m.targetCol, m.targetRow);
        case ObsType::FRIEND1_2:
        case ObsType::FRIEND2_1:
            return "the friend block on " + At(m.col, m.row) + " cannot slide to " + At(m.targetCol, m.targetRow);
        default: return "the piece on " + At(m.col, m.row) + " does not move";
    }
}

// Does not test legality itself; the move should be one that LegalMoves lists.
void RuleBoard::Apply(const Move& m) { board_.SwapMapData(m.col, m.row, m.targetCol, m.targetRow); }

// Two counts of zero are equal, so the board test is what keeps a level without a board from
// passing as won.
bool RuleBoard::Won() const { return HasBoard() && rules::PeopleCount(board_) == rules::InHomeCount(board_); }

int RuleBoard::InHome() const { return rules::InHomeCount(board_); }

int RuleBoard::People() const { return rules::PeopleCount(board_); }

}  // namespace levels
