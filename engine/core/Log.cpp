#include "engine/core/Log.h"

#include "engine/internal/Context.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {
struct LogState {
    Log::Sink sink;
    LogLevel minimum = LogLevel::Info;
};
// The sink belongs to whoever set it (a LogCapture, the desktop player), and
// the least level written is the host's choice, so the engine's reset leaves
// both alone.
Log::Sink& CurrentSink() { return internal::Slot<LogState>().sink; }
LogLevel& Minimum() { return internal::Slot<LogState>().minimum; }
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
    if (sink) {
        sink(level, std::string(text));
        return;
    }
    if (static_cast<int>(level) < static_cast<int>(Minimum())) return;
    const std::string line = OneSeparator(text);
    std::fprintf(stderr, "%s%.*s\n", Tag(level), static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

std::string ClipLongWords(std::string_view message, std::size_t maxWord) {
    std::string out;
    out.reserve(std::min(message.size(), std::size_t{4096}));
    std::size_t i = 0;
    while (i < message.size()) {
        const bool space = message[i] == ' ' || message[i] == '\t' || message[i] == '\n' || message[i] == '\r';
        std::size_t end = i;
        while (end < message.size() &&
               (message[end] == ' ' || message[end] == '\t' || message[end] == '\n' || message[end] == '\r') == space)
            ++end;
        std::string_view run = message.substr(i, end - i);
        if (space || run.size() <= maxWord) {
            out += run;
        } else {
            std::size_t cut = maxWord;
            // Not inside a UTF-8 sequence: back up over continuation bytes.
            while (cut > 0 && (static_cast<unsigned char>(run[cut]) & 0xC0) == 0x80) --cut;
            out += run.substr(0, cut);
            out += "\xE2\x80\xA6 (" + std::to_string(run.size()) + " bytes)";
        }
        i = end;
    }
    return out;
}

std::string Log::OneSeparator(std::string_view text) {
    std::string out(text);
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find(' ', start);
        if (end == std::string::npos) end = out.size();
        const std::string_view word(out.data() + start, end - start);
        if (word.find('\\') != std::string_view::npos && word.find_first_of("\"{}") == std::string_view::npos)
            for (std::size_t i = start; i < end; ++i)
                if (out[i] == '\\') out[i] = '/';
        start = end + 1;
    }
    return out;
}

void Log::SetMinimumLevel(LogLevel level) { Minimum() = level; }

LogLevel Log::MinimumLevel() { return Minimum(); }

LogCapture::LogCapture() : previous_(CurrentSink()) {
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
