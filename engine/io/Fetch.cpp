/*
 * Queues fetches of local files and completes them on a later frame. Start puts an entry in the
 * pending list through Add; DeliverDue moves the due entries to a delivering list, reads each file
 * with Complete and runs the callback. Both lists live in one shared state reached through F(), so
 * Cancel, InFlight and InFlightCount look in both. DeliverDue must be called for anything to
 * complete.
 */
#include "engine/io/Fetch.h"

#include <memory>
#include <vector>

#include "engine/io/Files.h"
#include "engine/core/Time.h"
#include "engine/internal/Context.h"

namespace eng {

namespace {

struct Pending {
    Fetch::Id id;
    std::string url;
    // Fixed when the fetch is added, so a later SetLatencyFrames doesn't move fetches already
    // queued.
    std::int64_t dueFrame;
    Fetch::Done done;
    std::function<void(const FetchResult&)> fn;
    // An empty weak_ptr also reads as expired, so this flag is what tells "no owner given" from
    // "owner freed".
    bool hasOwner = false;
    std::weak_ptr<void> owner;
    // Set by Cancel and Reset, and by DeliverDue on each entry it takes up; a set flag means the
    // entry no longer counts as in flight.
    bool cancelled = false;
};

struct FetchState {
    std::vector<Pending> pending;
    std::vector<Pending> delivering;  // the batch being delivered now
    Fetch::Id nextId = 1;
    int latency = 1;
};

FetchState& F() { return internal::Slot<FetchState>(); }

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Runs at delivery, not at Start, so the result shows the file as it is on the completing frame.
FetchResult Complete(const std::string& url) {
    FetchResult r;
    r.url = url;
    auto path = Fetch::UrlToPath(url);
    if (!path) {
        r.error = "Unsupported URL: " + url;
        return r;
    }
    if (!Files::IsFile(*path)) {
        r.error = "Cannot read file: " + *path;
        return r;
    }
    auto data = Files::Read(*path);
    if (!data) {
        r.error = "Cannot read file: " + *path;
        return r;
    }
    r.ok = true;
    r.data = std::move(*data);
    return r;
}

Fetch::Id Add(Pending p) {
    auto& f = F();
    p.id = f.nextId++;
    // Started during frame N (or after it, between frames): due no sooner
    // than frame N + latency.
    p.dueFrame = Time::frameCount + f.latency;
    f.pending.push_back(std::move(p));
    return f.pending.back().id;
}

}  // namespace

std::optional<std::string> Fetch::UrlToPath(std::string_view url) {
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kJar = "jar:file://";
    if (StartsWith(url, kFile)) {
        std::string_view path = url.substr(kFile.size());
        if (path.empty()) return std::nullopt;
        return std::string(path);
    }
    if (StartsWith(url, kJar)) {
        std::string_view rest = url.substr(kJar.size());
        std::size_t bang = rest.find("!/");
        if (bang == std::string_view::npos || bang == 0) return std::nullopt;
        std::string_view archive = rest.substr(0, bang);
        std::string_view inner = rest.substr(bang + 2);
        while (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
        if (inner.empty()) return std::nullopt;
        return Files::Join(archive, inner);
    }
    return std::nullopt;
}

Fetch::Id Fetch::Start(const std::string& url, Done done) {
    Pending p;
    p.url = url;
    p.done = std::move(done);
    return Add(std::move(p));
}

Fetch::Id Fetch::Start(const std::string& url, std::function<void(const FetchResult&)> done, const Tracked* owner) {
    Pending p;
    p.url = url;
    p.fn = std::move(done);
    if (owner) {
        p.hasOwner = true;
        p.owner = owner->Life();
    }
    return Add(std::move(p));
}

bool Fetch::Cancel(Id id) {
    auto& list = F().pending;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->id == id) {
            list.erase(it);
            return true;
        }
    // DeliverDue may be walking this list by index, so an entry here is flagged rather than
    // erased.
    for (auto& p : F().delivering)
        if (p.id == id && !p.cancelled) {
            p.cancelled = true;
            return true;
        }
    return false;
}

bool Fetch::InFlight(Id id) {
    for (const auto& p : F().pending)
        if (p.id == id) return true;
    for (const auto& p : F().delivering)
        if (p.id == id && !p.cancelled) return true;
    return false;
}

std::size_t Fetch::InFlightCount() {
    std::size_t n = F().pending.size();
    for (const auto& p : F().delivering)
        if (!p.cancelled) ++n;
    return n;
}

void Fetch::SetLatencyFrames(int frames) { F().latency = frames < 1 ? 1 : frames; }

// nextId keeps its value, so an id from before the reset can't match a later fetch.
void Fetch::Reset() {
    F().pending.clear();
    for (auto& p : F().delivering) p.cancelled = true;
    F().latency = 1;
}

void Fetch::DeliverDue() {
    auto& f = F();
    if (!f.delivering.empty()) return;  // called from inside a completion
    std::vector<Pending> later;
    // Both lists keep the order of starting. A fetch started by a completion lands in pending, so
    // this pass can't reach it.
    for (auto& p : f.pending) (p.dueFrame <= Time::frameCount ? f.delivering : later).push_back(std::move(p));
    f.pending = std::move(later);
    // By index: completions may start, cancel or reset fetches.
    for (std::size_t i = 0; i < f.delivering.size(); ++i) {
        if (f.delivering[i].cancelled) continue;
        // Set before the callback runs, so a completion that asks about its own id gets false from
        // InFlight and Cancel.
        f.delivering[i].cancelled = true;  // no longer in flight
        Pending p = f.delivering[i];
        // Checked before Complete, so a freed owner costs no file read.
        if (p.hasOwner && p.owner.expired()) continue;
        if (!p.done && !p.fn) continue;
        FetchResult r = Complete(p.url);
        // An owner's lock is held in keep until the callback returns.
        if (p.done) p.done(r);
        else if (!p.hasOwner) p.fn(r);
        else if (auto keep = p.owner.lock()) p.fn(r);
    }
    f.delivering.clear();
}

}  // namespace eng
