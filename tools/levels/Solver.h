#pragma once
// Breadth-first search over board states: the shortest solution of a level,
// and the whole set of positions reachable from one (for the generator).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/levels/LevelTypes.h"
#include "tools/levels/PackedBoard.h"

namespace levels {

struct SolveResult {
    enum class Status { Solved, Unsolvable, LimitReached };
    Status status = Status::Unsolvable;
    std::vector<Move> moves;  // the solution when solved
    std::size_t states = 0;   // distinct positions seen, the start included
};

// The default bound on the positions a search may hold.
inline constexpr std::size_t kDefaultStateLimit = 20'000'000;

// The fewest moves from the board's start to a position where every person
// stands on a home. The start itself never counts: a level whose people all
// start at home still needs one move. Ties are broken by the move order of
// PackedBoard::Moves, so the answer is the same on every run.
SolveResult Solve(const PackedBoard& board, std::size_t stateLimit = kDefaultStateLimit);

// Every position reachable from `from`, with each one's distance in moves to
// the nearest won position (-1 when none is reachable; a won position has 0).
// Moves can always be taken back, so this distance is also the length of the
// shortest solution from that position, unless the position is already won.
struct ReachableSet {
    std::vector<PackedBoard::State> states;  // states[0] is `from`
    std::vector<int> toWin;                  // same index
    bool complete = true;                    // false when the limit cut it short
};
ReachableSet Explore(const PackedBoard& board, const PackedBoard::State& from,
                     std::size_t stateLimit = kDefaultStateLimit);

// A set of packed states with their insertion index; open addressing.
class StateIndex {
public:
    explicit StateIndex(std::vector<PackedBoard::State>& keys) : keys_(keys) { Grow(1024); }
    // The index of s in keys; when absent, appends it and returns its new
    // index with *added = true.
    std::uint32_t Insert(const PackedBoard::State& s, bool* added) {
        return Insert(s, PackedBoard::Hash(s), added);
    }
    // The same with the key's hash already known.
    std::uint32_t Insert(const PackedBoard::State& s, std::uint64_t hash, bool* added);
    // Asks the processor to fetch the slot a key with this hash starts at,
    // so a batch of inserts does not wait for memory one by one.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
    // The index of s, or -1.
    std::int64_t Find(const PackedBoard::State& s) const;

private:
    // A slot keeps its key beside the index, so a probe reads one place.
    struct Slot {
        PackedBoard::State key;
        std::uint32_t index = 0;  // index + 1; 0 = empty
    };
    std::vector<PackedBoard::State>& keys_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    void Grow(std::size_t capacity);
};

}  // namespace levels
