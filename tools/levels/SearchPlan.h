#pragma once
// How many level searches run at once and how many positions each may hold,
// so that together they stay within a share of the machine's memory.
#include <cstddef>

namespace levels {

struct SearchPlan {
    std::size_t threads = 1;
    std::size_t stateLimit = 0;  // per search
};

// Bytes a search holds per position at most: the key (24), its parent or
// distances (up to 17 for the measures), table slots (up to 32), and the
// spare room of vectors that grow by doubling.
inline constexpr std::size_t kSearchBytesPerState = 128;
// Searches at once at most: the machine is shared.
inline constexpr std::size_t kMaxSearchThreads = 4;

// For `searches` searches of up to `wantedLimit` positions each, on a
// machine with `memoryBytes` of memory and `cores` cores: at most half the
// memory is used; threads are dropped first, then the limit is lowered.
SearchPlan PlanSearches(std::size_t searches, std::size_t wantedLimit, std::size_t memoryBytes, std::size_t cores);

// The same for this machine.
SearchPlan PlanSearchesHere(std::size_t searches, std::size_t wantedLimit);

}  // namespace levels
