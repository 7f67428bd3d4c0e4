// The global allocation functions of vandrel-counting: the game's own,
// each allocation counted, for the sessions that hold frames to none
// (app/session/AllocationCount.h).
#include <atomic>
#include <cstdlib>
#include <new>

#include "app/session/AllocationCount.h"

namespace {

// Initialized at compile time, so allocations made by static constructors are counted too, even
// before the reader below is registered.
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here; asking for one byte avoids
    // that.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

// The constant exists for its initializer, which registers the counter's reader during static
// initialization.
const bool gInstalled = [] {
    session::SetAllocationCounter([] { return gAllocations.load(std::memory_order_relaxed); });
    return true;
}();

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Releases are not counted, so the counter only grows and shows allocations made, not blocks still
// held. Every form uses free to match malloc in Allocate.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
