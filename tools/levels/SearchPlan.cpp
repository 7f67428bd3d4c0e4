/*
 * Divides a share of memory among searches that run side by side: one function works on given
 * figures, the other asks the system for them and passes them on.
 */
#include "tools/levels/SearchPlan.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

namespace levels {

SearchPlan PlanSearches(std::size_t searches, std::size_t wantedLimit, std::size_t memoryBytes, std::size_t cores) {
    SearchPlan plan;
    // With 8 GiB the budget is 33,554,432 positions, so four threads wanting 20,000,000 each drop
    // to one.
    const std::size_t budget = std::max<std::size_t>(1, memoryBytes / 2 / kSearchBytesPerState);
    plan.threads = std::max<std::size_t>(1, std::min({searches, cores, kMaxSearchThreads}));
    plan.stateLimit = std::max<std::size_t>(1, wantedLimit);
    while (plan.threads > 1 && plan.threads * plan.stateLimit > budget) --plan.threads;
    plan.stateLimit = std::min(plan.stateLimit, budget);
    return plan;
}

SearchPlan PlanSearchesHere(std::size_t searches, std::size_t wantedLimit) {
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    std::size_t memory = pages > 0 && pageSize > 0 ? static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize)
                                                   : std::size_t{1} << 30;
    // hardware_concurrency may return 0 when the count is unknown.
    return PlanSearches(searches, wantedLimit, memory, std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace levels
