/*
 * Sends each log line to one replaceable sink, or to stderr when none is set. The calls named
 * after a level all go through Write, which looks the sink up anew for every line, so a change of
 * sink takes effect from the next line. A LogCapture installs itself as the sink and puts the
 * earlier one back when destroyed, so nested captures must end in the reverse order of their
 * creation.
 */
#include "engine/core/Log.h"

#include "engine/internal/Context.h"

#include <cstdio>

namespace eng {
namespace {
struct LogState {
    Log::Sink sink;
};
// The sink belongs to whoever set it (a LogCapture, the desktop player), so
// the engine's reset leaves it alone.
Log::Sink& CurrentSink() { return internal::Slot<LogState>().sink; }
const char* Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[I] ";
        case LogLevel::Warning: return "[W] ";
        case LogLevel::Error: return "[E] ";
    }
    return "";
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    auto& sink = CurrentSink();
    // An empty std::function tests false, which is how clearing the sink brings stderr back.
    if (sink) {
        sink(level, std::string(text));
        return;
    }
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Tag(level), static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

LogCapture::LogCapture() : previous_(CurrentSink()) {
    // The sink holds this, so the capture must stay at one address while installed; previous_ was
    // copied before the sink is replaced.
    Log::SetSink([this](LogLevel level, const std::string& text) { lines_.push_back({level, text}); });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Has(std::string_view text) const {
    for (auto& l : lines_)
        if (l.text == text) return true;
    return false;
}

bool LogCapture::Has(LogLevel level, std::string_view text) const {
    for (auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (auto& l : lines_) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : lines_)
        if (l.level == level) out.push_back(l.text);
    return out;
}

}  // namespace eng
