/*
 * Measures the heap allocations of single frames as differences of a running counter that the
 * program may install. Without a counter the count reads as -1, and the command refuses to run.
 * The check function must have accepted the words before the run function uses them.
 */
#include "app/session/AllocationCount.h"

#include "app/session/ScriptParser.h"
#include "app/session/Session.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace session {

namespace {
// Null is a constant initialiser, so a counter installed while other globals are being constructed
// is not overwritten later.
long long (*gCounter)() = nullptr;
constexpr long long kMostFrames = 100'000;
}  // namespace

long long AllocationCount() { return gCounter ? gCounter() : -1; }

void SetAllocationCounter(long long (*counter)()) { gCounter = counter; }

std::string CheckExpectNoAllocations(const std::vector<std::string>& words) {
    long long frames = 0;
    if (!ParseInt(words[1], &frames) || frames < 1 || frames > kMostFrames)
        return "the frame count must be a whole number from 1 to " + std::to_string(kMostFrames) + ", not " +
               words[1];
    return "";
}

std::string RunExpectNoAllocations(Session&, const std::vector<std::string>& words) {
    // Without this test every difference below would be -1 minus -1, and the command would pass
    // without having measured anything.
    if (AllocationCount() < 0)
        return "this program does not count allocations (run vandrel-counting, the game built to count them)";
    long long frames = 0;
    ParseInt(words[1], &frames);
    // The snapshot's buffers grow to the scene as it is before counting
    // (the session's own frames build no snapshot).
    eng::Renderer::Snapshot();
    long long total = 0;
    long long allocating = 0;
    long long first = -1;
    long long worst = 0;
    for (long long i = 0; i < frames; ++i) {
        const long long before = AllocationCount();
        eng::Engine::Tick(Session::kFrame);
        eng::Renderer::Snapshot();
        // Covers only the tick and the snapshot: a counter going from 500 to 503 makes this 3.
        const long long made = AllocationCount() - before;
        if (made == 0) continue;
        total += made;
        ++allocating;
        if (first < 0) first = i + 1;
        if (made > worst) worst = made;
    }
    if (total == 0) return "";
    // Frames that allocate 0, 3, 0 and 5 times report 8 allocations in 2 of 4 frames, the first in
    // frame 2, at most 5 in one.
    return std::to_string(total) + " allocation(s) in " + std::to_string(allocating) + " of " +
           std::to_string(frames) + " frames (the first in frame " + std::to_string(first) + ", at most " +
           std::to_string(worst) + " in one)";
}

}  // namespace session
