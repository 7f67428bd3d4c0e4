/*
 * Searches board positions breadth-first, using one growing list of states as both the queue and
 * the record of what has been seen. StateIndex sits beside that list and tells whether a position
 * is already in it and at which index. Solve also keeps a parent index per state and rebuilds the
 * moves from those once a win turns up. WalkPlayable feeds a visitor that FirstHoleReached and
 * CellsEverOccupied build on, while Explore gathers the whole reachable set and then measures
 * distances back from the won positions.
 */
#include "tools/levels/Solver.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace levels {

// Rebuilds the table from keys_, since a key's slot depends on mask_ and moves when the capacity
// changes. The capacity must be a power of two for the mask to work. Keys are distinct, so no
// comparison is needed, just the next empty slot. Insert doubles the table before it is more than
// half full: 1024 slots take 512 keys, and the 513th makes it 2048.
void StateIndex::Grow(std::size_t capacity) {
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        std::uint64_t hash = PackedBoard::Hash(keys_[i]);
        std::size_t slot = hash & mask_;
        while (slots_[slot].index != 0) slot = (slot + 1) & mask_;
        slots_[slot] = Slot{static_cast<std::uint32_t>(i + 1), static_cast<std::uint32_t>(hash >> 32)};
    }
}

// Nothing is ever removed, so the first empty slot on the probe path proves the key absent. The
// table is at most half full, so such a slot exists and the loop ends.
std::int64_t StateIndex::Find(const PackedBoard::State& s) const {
    std::uint64_t hash = PackedBoard::Hash(s);
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    std::size_t slot = hash & mask_;
    while (slots_[slot].index != 0) {
        if (slots_[slot].tag == tag && keys_[slots_[slot].index - 1] == s) return slots_[slot].index - 1;
        slot = (slot + 1) & mask_;
    }
    return -1;
}

namespace {

// The move that leads from one position to the next (there is only one).
Move MoveBetween(const PackedBoard& board, const PackedBoard::State& from, const PackedBoard::State& to) {
    // The search stores only parent indices to save memory, so the move is found again by listing
    // all moves of the earlier position.
    Move found;
    board.ForEachMove(from, [&](int a, int b, const PackedBoard::State& next) {
        if (next == to) found = board.MoveOf(a, b);
    });
    return found;
}

// The moves from the start to states[index], then `last`.
std::vector<Move> PathTo(const PackedBoard& board, const std::vector<PackedBoard::State>& states,
                         const std::vector<std::uint32_t>& parents, std::uint32_t index, const Move& last) {
    // Built backwards and then reversed. With parents 7 to 3 to 0, the path holds last, 3-7, 0-3
    // and comes out as 0-3, 3-7, last. Index 0 is the start and ends the loop.
    std::vector<Move> path{last};
    while (index != 0) {
        path.push_back(MoveBetween(board, states[parents[index]], states[index]));
        index = parents[index];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

SolveResult Solve(const PackedBoard& board, std::size_t stateLimit) {
    SolveResult result;
    std::vector<PackedBoard::State> states;
    std::vector<std::uint32_t> parents;  // the position each one was first reached from
    // Room for a typical level at once, so the table seldom grows.
    const std::size_t room = std::min<std::size_t>(stateLimit, 1 << 16);
    states.reserve(room);
    parents.reserve(room);
    StateIndex index(states, room);
    bool added = false;
    index.Insert(board.Start(), &added);
    // The start is its own parent, which keeps parents in step with states from the first entry.
    parents.push_back(0);
    struct Child {
        PackedBoard::State state;
        std::uint64_t hash;
    };
    std::vector<Child> next(256);
    std::size_t children = 0;
    // The queue is the states list itself: states are appended in the order
    // they are found, so walking it is breadth-first.
    for (std::size_t at = 0; at < states.size(); ++at) {
        const PackedBoard::State current = states[at];
        const PackedBoard::State parent = states[parents[at]];
        children = 0;
        bool won = false;
        Move winning;
        board.ForEachMove(current, [&](int from, int to, const PackedBoard::State& n) {
            // ForEachMove cannot be stopped early, so the remaining calls do nothing. Keeping the
            // first win found is what settles ties by move order.
            if (won) return;
            // Tested when generated, before the seen test, so that a won start
            // reached again after some moves still counts.
            if (board.Won(n)) {
                won = true;
                winning = board.MoveOf(from, to);
                return;
            }
            if (n == parent) return;  // the move back, seen already
            std::uint64_t hash = PackedBoard::Hash(n);
            index.Prefetch(hash);
            if (children == next.size()) next.resize(next.size() * 2);
            // Field by field: a copy of the whole position just written
            // would wait for the stores to drain.
            Child& c = next[children++];
            c.state.people = n.people;
            c.state.across = n.across;
            c.state.upright = n.upright;
            c.hash = hash;
        });
        if (won) {
            result.status = SolveResult::Status::Solved;
            result.moves = PathTo(board, states, parents, static_cast<std::uint32_t>(at), winning);
            result.states = states.size();
            return result;
        }
        // By now the slots requested above may have arrived, so their keys can be requested too
        // before the inserts need them.
        for (std::size_t i = 0; i < children; ++i) index.PrefetchKey(next[i].hash);
        for (std::size_t i = 0; i < children; ++i) {
            const Child& c = next[i];
            // Checked before the insert, so the list does not grow past the limit.
            if (states.size() >= stateLimit) {
                result.status = SolveResult::Status::LimitReached;
                result.states = states.size();
                return result;
            }
            index.Insert(c.state, c.hash, &added);
            // Only a new state gets a parent; an entry for a duplicate would shift every later
            // index.
            if (added) parents.push_back(static_cast<std::uint32_t>(at));
        }
    }
    // The queue ran dry: every reachable position was expanded and no move led to a win.
    result.status = SolveResult::Status::Unsolvable;
    result.states = states.size();
    return result;
}

// The result speaks only of the limit: a visitor that stops the walk, even at the start, still
// gets true.
bool WalkPlayable(const PackedBoard& board, std::size_t stateLimit,
                  const std::function<bool(const PackedBoard::State&)>& visit) {
    if (!visit(board.Start())) return true;
    std::vector<PackedBoard::State> states;
    StateIndex index(states);
    bool added = false;
    index.Insert(board.Start(), &added);
    bool going = true;
    bool complete = true;
    for (std::size_t at = 0; at < states.size() && going && complete; ++at) {
        // The start is exempt, because play goes on from it even when everyone is already at home.
        if (at > 0 && board.Won(states[at])) continue;
        const PackedBoard::State current = states[at];  // states grows below
        board.ForEachMove(current, [&](int, int, const PackedBoard::State& n) {
            if (!going || !complete) return;
            if (states.size() >= stateLimit) {
                complete = false;
                return;
            }
            index.Insert(n, &added);
            if (added) going = visit(n);
        });
    }
    return complete;
}

int FirstHoleReached(const PackedBoard& board, std::size_t stateLimit) {
    const std::uint64_t holes = board.HoleMask();
    if (holes == 0) return -1;
    int found = -1;
    const bool complete = WalkPlayable(board, stateLimit, [&](const PackedBoard::State& s) {
        // The lowest occupied hole is taken as a cell index, col + row * cols: on a board 5 wide,
        // 7 means column 2, row 1. Returning false then ends the walk.
        if (std::uint64_t on = board.Occupied(s) & holes) found = std::countr_zero(on);
        return found == -1;
    });
    // A hole that was found counts first; only without one does it matter whether the walk was
    // complete (-1) or cut short (-2).
    return found != -1 ? found : complete ? -1 : -2;
}

std::optional<std::uint64_t> CellsEverOccupied(const PackedBoard& board, std::size_t stateLimit) {
    std::uint64_t cells = 0;
    const bool complete = WalkPlayable(board, stateLimit, [&](const PackedBoard::State& s) {
        // Occupied includes the fixed pieces, so their cells are in the result as well.
        cells |= board.Occupied(s);
        return true;
    });
    // A partial union could lack cells, so it is not handed out.
    if (!complete) return std::nullopt;
    return cells;
}

ReachableSet Explore(const PackedBoard& board, const PackedBoard::State& from, std::size_t stateLimit) {
    ReachableSet set;
    StateIndex index(set.states);
    bool added = false;
    index.Insert(from, &added);
    // First pass: every reachable position.
    for (std::size_t at = 0; at < set.states.size(); ++at) {
        // A copy is needed because Insert may reallocate the list while ForEachMove is still
        // reading the position.
        const PackedBoard::State current = set.states[at];
        board.ForEachMove(current, [&](int, int, const PackedBoard::State& n) {
            if (set.states.size() >= stateLimit) {
                set.complete = false;
                return;
            }
            index.Insert(n, &added);
        });
        if (!set.complete) break;
    }
    // Second pass: distances from all won positions at once.
    set.toWin.assign(set.states.size(), -1);
    // All won positions enter at distance 0, so the first distance a position gets is its
    // smallest. Walking forward moves from the wins is valid because each move can be taken back.
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < set.states.size(); ++i) {
        if (board.Won(set.states[i])) {
            set.toWin[i] = 0;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t at = 0; at < queue.size(); ++at) {
        std::uint32_t i = queue[at];
        board.ForEachMove(set.states[i], [&](int, int, const PackedBoard::State& n) {
            // After a cut-short first pass a neighbour may be absent (-1) and is skipped, so
            // distances then run only through the positions held. Find adds nothing, so the state
            // can be passed without a copy.
            std::int64_t j = index.Find(n);
            if (j >= 0 && set.toWin[j] < 0) {
                set.toWin[j] = set.toWin[i] + 1;
                queue.push_back(static_cast<std::uint32_t>(j));
            }
        });
    }
    return set;
}

}  // namespace levels
