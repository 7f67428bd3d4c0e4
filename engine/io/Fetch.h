#pragma once
// Fetches of URLs, completing on a later frame.
//
// Supported: "file://PATH" (the file PATH; "file:///abs/x" is "/abs/x") and
// "jar:file://PATH!/INNER" (the file PATH/INNER: the packaged-archive form,
// where a folder stands in for the archive). Anything else, and a file that
// cannot be read, completes with ok == false and an error text. There is no
// network.
//
// A fetch never completes within the frame that started it: its callback is
// called in the completion phase of a later frame (the next one by default;
// SetLatencyFrames delays more), on the main thread, in the order the
// fetches were started. A callback bound to a Tracked object that has been
// freed is skipped.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"

namespace eng {

struct FetchResult {
    std::string url;
    bool ok = false;
    std::string data;   // the bytes, when ok
    std::string error;  // why not, when not ok
};

class Fetch {
public:
    using Id = std::uint64_t;
    using Done = Callback<void(const FetchResult&)>;

    static Id Start(const std::string& url, Done done);
    // The same with a plain function; when owner is given the completion is
    // dropped once owner has been freed.
    static Id Start(const std::string& url, std::function<void(const FetchResult&)> done,
                    const Tracked* owner = nullptr);
    // Cancels a fetch in flight; false when it is not in flight.
    static bool Cancel(Id id);
    static bool InFlight(Id id);
    static std::size_t InFlightCount();

    // The file a supported URL stands for; none for other URLs.
    static std::optional<std::string> UrlToPath(std::string_view url);

    // Frames between start and completion (at least 1, the default).
    static void SetLatencyFrames(int frames);
    // Drops every fetch in flight without calling back; latency back to 1.
    static void Reset();

    // The frame loop's completion phase.
    static void DeliverDue();
};

}  // namespace eng
