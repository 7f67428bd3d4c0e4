/*
 * Keeps a list of running step functions and calls each at most once per frame. Start takes the
 * first step itself, and ResumeAll takes the later ones until a step answers Done, the sequence is
 * stopped or its host is destroyed. Steps may start or stop sequences while the list is being
 * walked, so entries are shared pointers, ResumeAll walks a copy, and the running flag marks
 * entries that such a copy still holds after their removal.
 */
#include "engine/core/StepSequence.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

struct Sequence {
    StepSequence::Id id;
    StepFunction step;
    NodeRef host;
    // Kept apart from host: a sequence without a host runs on, while one whose host has gone must
    // be dropped.
    bool hasHost;
    std::int64_t lastFrame;  // frame of the last step taken (-1: none yet)
    bool running = true;
};

struct SequenceState {
    std::vector<std::shared_ptr<Sequence>> list;
    // Starts at 1 because Start returns 0 for a refusal.
    StepSequence::Id nextId = 1;
};

SequenceState& Q() { return internal::Slot<SequenceState>(); }

void Remove(const Sequence* seq) {
    auto& list = Q().list;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == seq) {
            list.erase(it);
            return;
        }
}

// Takes one step; false when the sequence is over.
bool TakeStep(const std::shared_ptr<Sequence>& seq) {
    // A sequence started in frame 7 is marked 7 here, so the ResumeAll of frame 7 skips it and its
    // second step comes in frame 8.
    seq->lastFrame = Time::frameCount;
    StepFunction step = seq->step;  // a copy: the step may stop its own sequence
    StepResult r = step();
    if (r == StepResult::Done || !seq->running) {
        seq->running = false;
        Remove(seq.get());
        return false;
    }
    return true;
}

// True when the sequence must not step now. A destroyed host also sets gone, which ends the
// sequence; an inactive one only pauses it.
bool HostBlocks(const Sequence& seq, bool* gone) {
    *gone = false;
    if (!seq.hasHost) return false;
    Node* host = seq.host.Get();
    if (!host) {
        *gone = true;
        return true;
    }
    return !host->ActiveInHierarchy();
}

}  // namespace

StepSequence::Id StepSequence::Start(StepFunction step, NodeRef host) {
    if (!step) return 0;
    bool hasHost = host != NodeRef();
    if (hasHost && !host) return 0;
    auto seq = std::make_shared<Sequence>(Sequence{Q().nextId++, std::move(step), host, hasHost, -1});
    Q().list.push_back(seq);
    bool gone = false;
    // A first step that answers Done removes the sequence at once, so the id returned may already
    // be finished.
    if (!HostBlocks(*seq, &gone)) TakeStep(seq);
    return seq->id;
}

bool StepSequence::Stop(Id id) {
    for (const auto& seq : Q().list)
        if (seq->id == id) {
            seq->running = false;
            // Remove erases from the list this loop is walking, so the function has to return
            // straight after it.
            Remove(seq.get());
            return true;
        }
    return false;
}

void StepSequence::StopAll(const Node* host) {
    if (!host) return;
    NodeRef ref(host);
    // Stop erases from the live list, so the walk goes over a copy.
    auto list = Q().list;
    for (const auto& seq : list)
        if (seq->hasHost && seq->host == ref) Stop(seq->id);
}

bool StepSequence::IsRunning(Id id) {
    for (const auto& seq : Q().list)
        if (seq->id == id) return true;
    return false;
}

std::size_t StepSequence::Count() { return Q().list.size(); }

void StepSequence::Reset() {
    // A ResumeAll in progress still holds these entries in its copy; the cleared flag makes it
    // skip them.
    for (const auto& seq : Q().list) seq->running = false;
    Q().list.clear();
}

void StepSequence::ResumeAll() {
    // Sequences started by a step during this walk are not in the copy; Start has already dealt
    // with their first step.
    auto snapshot = Q().list;
    for (const auto& seq : snapshot) {
        if (!seq->running || seq->lastFrame >= Time::frameCount) continue;
        bool gone = false;
        if (HostBlocks(*seq, &gone)) {
            if (gone) {
                seq->running = false;
                Remove(seq.get());
            }
            continue;
        }
        TakeStep(seq);
    }
}

StepFunction StepSequence::Wait(float seconds) {
    // TakeStep calls a copy of the function, so progress must live behind a shared pointer to last
    // from one frame to the next. Copies of one Wait therefore share one timer.
    auto elapsed = std::make_shared<double>(-1.0);
    return [elapsed, seconds]() {
        if (*elapsed < 0) *elapsed = 0;  // the first call starts the wait
        else *elapsed += Time::deltaTime;
        // With frames of 0.25 s, Wait(0.5) sees 0, 0.25 and 0.5 and is done on its third call. The
        // small slack absorbs rounding in the sum.
        return *elapsed + 1e-6 >= seconds ? StepResult::Done : StepResult::Continue;
    };
}

StepFunction StepSequence::WaitFrames(int frames) {
    auto left = std::make_shared<int>(frames);
    auto first = std::make_shared<bool>(true);
    return [left, first]() {
        // WaitFrames(2) sees 2, 1, 0 and is done on its third call; zero or less is done on the
        // first.
        if (*first) *first = false;
        else --*left;
        return *left <= 0 ? StepResult::Done : StepResult::Continue;
    };
}

StepFunction StepSequence::WaitUntil(std::function<bool()> pred) {
    // An empty predicate counts as true, so the wait ends at once.
    return [pred = std::move(pred)]() { return !pred || pred() ? StepResult::Done : StepResult::Continue; };
}

StepFunction StepSequence::Do(std::function<void()> fn) {
    return [fn = std::move(fn)]() {
        if (fn) fn();
        return StepResult::Done;
    };
}

StepFunction StepSequence::Steps(std::vector<StepFunction> steps) {
    auto list = std::make_shared<std::vector<StepFunction>>(std::move(steps));
    auto index = std::make_shared<std::size_t>(0);
    return [list, index]() {
        while (*index < list->size()) {
            StepFunction& s = (*list)[*index];
            // The index moves only past a finished or empty step, so a waiting step is called
            // again next time.
            if (s && s() == StepResult::Continue) return StepResult::Continue;
            ++*index;
        }
        return StepResult::Done;
    };
}

}  // namespace eng

