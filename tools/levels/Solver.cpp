#include "tools/levels/Solver.h"

#include <algorithm>

namespace levels {

void StateIndex::Grow(std::size_t capacity) {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (const Slot& from : old) {
        if (from.index == 0) continue;
        std::size_t slot = PackedBoard::Hash(from.key) & mask_;
        while (slots_[slot].index != 0) slot = (slot + 1) & mask_;
        slots_[slot] = from;
    }
}

std::uint32_t StateIndex::Insert(const PackedBoard::State& s, std::uint64_t hash, bool* added) {
    if ((keys_.size() + 1) * 2 > slots_.size()) Grow(slots_.size() * 2);
    std::size_t slot = hash & mask_;
    while (slots_[slot].index != 0) {
        if (slots_[slot].key == s) {
            *added = false;
            return slots_[slot].index - 1;
        }
        slot = (slot + 1) & mask_;
    }
    keys_.push_back(s);
    slots_[slot] = Slot{s, static_cast<std::uint32_t>(keys_.size())};
    *added = true;
    return static_cast<std::uint32_t>(keys_.size() - 1);
}

std::int64_t StateIndex::Find(const PackedBoard::State& s) const {
    std::size_t slot = PackedBoard::Hash(s) & mask_;
    while (slots_[slot].index != 0) {
        if (slots_[slot].key == s) return slots_[slot].index - 1;
        slot = (slot + 1) & mask_;
    }
    return -1;
}

namespace {

struct Link {
    std::uint32_t parent;
    Move move;
};

std::vector<Move> PathTo(const std::vector<Link>& links, std::uint32_t index, const Move& last) {
    std::vector<Move> path{last};
    while (index != 0) {
        path.push_back(links[index].move);
        index = links[index].parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

SolveResult Solve(const PackedBoard& board, std::size_t stateLimit) {
    SolveResult result;
    std::vector<PackedBoard::State> states;
    std::vector<Link> links;
    StateIndex index(states);
    bool added = false;
    index.Insert(board.Start(), &added);
    links.push_back({0, {}});
    std::vector<Move> moves;
    std::vector<PackedBoard::State> next;
    std::vector<std::uint64_t> hashes;
    // The queue is the states list itself: states are appended in the order
    // they are found, so walking it is breadth-first.
    for (std::size_t at = 0; at < states.size(); ++at) {
        const PackedBoard::State current = states[at];
        board.Moves(current, moves);
        next.clear();
        hashes.clear();
        for (const Move& m : moves) {
            next.push_back(board.Apply(current, m));
            // Tested when generated, before the seen test, so that a won start
            // reached again after some moves still counts.
            if (board.Won(next.back())) {
                result.status = SolveResult::Status::Solved;
                result.moves = PathTo(links, static_cast<std::uint32_t>(at), m);
                result.states = states.size();
                return result;
            }
            hashes.push_back(PackedBoard::Hash(next.back()));
            index.Prefetch(hashes.back());
        }
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (states.size() >= stateLimit) {
                result.status = SolveResult::Status::LimitReached;
                result.states = states.size();
                return result;
            }
            index.Insert(next[i], hashes[i], &added);
            if (added) links.push_back({static_cast<std::uint32_t>(at), moves[i]});
        }
    }
    result.status = SolveResult::Status::Unsolvable;
    result.states = states.size();
    return result;
}

ReachableSet Explore(const PackedBoard& board, const PackedBoard::State& from, std::size_t stateLimit) {
    ReachableSet set;
    StateIndex index(set.states);
    bool added = false;
    index.Insert(from, &added);
    std::vector<Move> moves;
    // First pass: every reachable position.
    for (std::size_t at = 0; at < set.states.size(); ++at) {
        const PackedBoard::State current = set.states[at];
        board.Moves(current, moves);
        for (const Move& m : moves) {
            if (set.states.size() >= stateLimit) {
                set.complete = false;
                break;
            }
            index.Insert(board.Apply(current, m), &added);
        }
        if (!set.complete) break;
    }
    // Second pass: distances from all won positions at once.
    set.toWin.assign(set.states.size(), -1);
    std::vector<std::uint32_t> queue;
    for (std::size_t i = 0; i < set.states.size(); ++i) {
        if (board.Won(set.states[i])) {
            set.toWin[i] = 0;
            queue.push_back(static_cast<std::uint32_t>(i));
        }
    }
    for (std::size_t at = 0; at < queue.size(); ++at) {
        std::uint32_t i = queue[at];
        board.Moves(set.states[i], moves);
        for (const Move& m : moves) {
            std::int64_t j = index.Find(board.Apply(set.states[i], m));
            if (j >= 0 && set.toWin[j] < 0) {
                set.toWin[j] = set.toWin[i] + 1;
                queue.push_back(static_cast<std::uint32_t>(j));
            }
        }
    }
    return set;
}

}  // namespace levels
