#pragma once
// Heap allocations counted by the program's own operator new: a program
// linked with app/CountingNew.cpp (vandrel-counting, the game built for
// the sessions that hold frames to no allocation, and the page's program,
// app/web) counts every one; in any other AllocationCount() is -1.
//
//   expect-no-allocations FRAMES   runs FRAMES frames (a frame of logic and
//                                  the render snapshot each) and fails when
//                                  any of them allocated (the render
//                                  snapshot is built once first, so its
//                                  buffers fit the scene)
#include <string>
#include <vector>

namespace session {

class Session;

long long AllocationCount();
// Installed by the counting allocator when the program starts.
void SetAllocationCounter(long long (*counter)());

std::string CheckExpectNoAllocations(const std::vector<std::string>& words);
std::string RunExpectNoAllocations(Session& s, const std::vector<std::string>& words);

}  // namespace session
