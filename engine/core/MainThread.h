#pragma once
// Work handed to the main thread from other threads.
//
// Everything in the engine and the game runs on the main thread. A service
// that reports from a thread of its own (the ads SDK) posts a call here;
// the frame loop runs posted calls in the completion phase of the frame,
// in the order they were posted. Post is safe from any thread.
#include <functional>

namespace eng {

class MainThread {
public:
    // Marks the calling thread as the main thread and makes sure the frame
    // loop runs posted calls; a service that will post from elsewhere calls
    // it once from the main thread. (The first thread to use this is taken
    // for the main thread otherwise.)
    static void Adopt();
    static bool IsMainThread();
    // Safe from any thread; the call runs on the main thread during a later
    // frame (phase AfterCompletions).
    static void Post(std::function<void()> fn);
    // Runs what has been posted so far (the frame hook calls it).
    static void RunPosted();
    // Drops whatever is still waiting (for tests).
    static void Reset();
};

}  // namespace eng
