#pragma once
// Breadth-first search over board states: the shortest solution of a level,
// and the whole set of positions reachable from one (for the generator).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

// Walks every position a player can reach from the board's start (nothing
// is walked on from a won position: the game stops there) and gives the
// first cell without floor that a piece can be moved onto; -1 when no
// position ever puts a piece on one, -2 when the limit cut the walk short.
int FirstHoleReached(const PackedBoard& board, std::size_t stateLimit = kDefaultStateLimit);

// Calls visit for the start and for every other position a player can
// reach from it (nothing is walked on from a won position), each once, until
// visit returns false. False when the limit cut the walk short.
bool WalkPlayable(const PackedBoard& board, std::size_t stateLimit,
                  const std::function<bool(const PackedBoard::State&)>& visit);

// The cells some piece stands on in some position a player can reach; none
// when the limit cut the walk short.
std::optional<std::uint64_t> CellsEverOccupied(const PackedBoard& board,
                                               std::size_t stateLimit = kDefaultStateLimit);

// A set of packed states with their insertion index; open addressing. A slot
// holds the key's index and the high half of its hash, so the table stays
// small (8 bytes a slot) and a probe only reads a key whose hash matches.
class StateIndex {
public:
    explicit StateIndex(std::vector<PackedBoard::State>& keys, std::size_t expected = 1024) : keys_(keys) {
        std::size_t capacity = 1024;
        while (capacity < expected * 2) capacity *= 2;
        Grow(capacity);
    }
    // The index of s in keys; when absent, appends it and returns its new
    // index with *added = true.
    std::uint32_t Insert(const PackedBoard::State& s, bool* added) {
        return Insert(s, PackedBoard::Hash(s), added);
    }
    // The same with the key's hash already known.
    std::uint32_t Insert(const PackedBoard::State& s, std::uint64_t hash, bool* added) {
        if ((keys_.size() + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        std::size_t slot = hash & mask_;
        while (slots_[slot].index != 0) {
            if (slots_[slot].tag == tag && keys_[slots_[slot].index - 1] == s) {
                *added = false;
                return slots_[slot].index - 1;
            }
            slot = (slot + 1) & mask_;
        }
        keys_.push_back(s);
        slots_[slot] = Slot{static_cast<std::uint32_t>(keys_.size()), tag};
        *added = true;
        return static_cast<std::uint32_t>(keys_.size() - 1);
    }
    // Asks the processor to fetch the slot a key with this hash starts at,
    // so a batch of inserts does not wait for memory one by one.
    void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & mask_]); }
    // Once the slot is near: fetches the key its first slot points at when
    // the tags agree (a key already seen, the common case).
    void PrefetchKey(std::uint64_t hash) const {
        const Slot& slot = slots_[hash & mask_];
        if (slot.index != 0 && slot.tag == static_cast<std::uint32_t>(hash >> 32))
            __builtin_prefetch(&keys_[slot.index - 1]);
    }
    // The index of s, or -1.
    std::int64_t Find(const PackedBoard::State& s) const;
    // Bytes held per position: the key and two slots.
    static constexpr std::size_t kBytesPerState = sizeof(PackedBoard::State) + 2 * 8;

private:
    struct Slot {
        std::uint32_t index = 0;  // index + 1; 0 = empty
        std::uint32_t tag = 0;    // the high half of the key's hash
    };
    std::vector<PackedBoard::State>& keys_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    void Grow(std::size_t capacity);
};

}  // namespace levels
