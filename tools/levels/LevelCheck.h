#pragma once
// Loading a level file for the tool's commands, and the full check a level of
// the shipped set must pass.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tools/levels/RuleBoard.h"
#include "tools/levels/Solver.h"

namespace levels {

// The longest row or column the level tools take.
inline constexpr int kMaxToolSide = 64;
// Empty unless a size line of the text asks for more than kMaxToolSide
// columns or rows; then what is wrong.
std::string SizeFault(const std::string& text);

// A level text on the rule code, refused at once when its size is beyond the
// tools (SizeFault), otherwise accepted only when it parsed without
// authoring errors into a board whose cells all hold what the game knows
// (every friend half with its partner). Otherwise none and *error says why.
std::unique_ptr<RuleBoard> LoadBoard(const std::string& text, std::string* error);

// The level's packed copy for the solver; none with *error when the board is
// too large for it.
std::optional<PackedBoard> PackBoard(const RuleBoard& board, std::string* error);

struct CheckResult {
    bool ok = false;
    std::vector<std::string> warnings;  // what the game ignores but a designer did not mean
    std::string reason;      // why it failed
    int moves = 0;           // the shortest solution's length
    std::size_t states = 0;  // positions the solver saw
};

// Everything a shipped level must satisfy: it loads cleanly, no piece stands
// on a cell without floor, it has a person, it is not already solved, it can
// be solved, and its stored solution is legal step by step, wins only with
// its last step and is as short as the shortest solution, and no position a
// player can reach puts a piece on a cell without floor.
CheckResult CheckLevel(const std::string& text, std::size_t stateLimit = kDefaultStateLimit);

// The same check in two halves, so that the searches of many levels can run
// side by side: the first half runs the rule code (one level at a time), the
// second only searches the packed board and touches nothing shared.
struct PreparedCheck {
    std::string fault;                 // a fault found before any search
    std::optional<PackedBoard> board;  // set when the level is to be searched
    std::string solutionFault;         // what is wrong with the stored solution
    std::size_t storedMoves = 0;
    std::vector<std::string> warnings;
};

// Lines the game reads without complaint but not as written: a step line
// with more than four numbers (the rest is ignored), a grid token with
// characters after its two digits (ignored too).
std::vector<std::string> TextWarnings(const std::string& text);
PreparedCheck PrepareCheck(const std::string& text);
CheckResult FinishCheck(const PreparedCheck& prepared, std::size_t stateLimit = kDefaultStateLimit);

}  // namespace levels
