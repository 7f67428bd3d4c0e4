// Message tables: any table text reads without harm, and filling a message's
// placeholders is one pass - braces written doubled come back as written, a
// parameter's own text is never filled again, and without parameters a
// message never grows.
#include <string>

#include "engine/core/Log.h"
#include "screens/MessageManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '{' || c == '}') out += c;
    }
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static eng::LogCapture quiet;  // a damaged table is logged
    quiet.Clear();
    const std::string text(fuzz::Text(data, size));
    MessageManager messages;
    messages.ReadTable("English", text);
    // The input is a message too, not only a table.
    std::vector<std::string> samples = {text};
    for (const auto& [id, message] : messages.mAllMessage["English"]) samples.push_back(message);
    const std::vector<std::string> params = {"{0}", "{1}}", "x"};
    for (const auto& message : samples) {
        FUZZ_CHECK(MessageManager::Format(Escaped(message), params) == message);
        FUZZ_CHECK(MessageManager::Format(message, {}).size() <= message.size());
        std::string once = MessageManager::Format(message, params);
        FUZZ_CHECK(once.size() <= message.size() * 2);  // each parameter here is at most 4/3 of its item
    }
    return 0;
}
