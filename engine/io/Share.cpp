/*
 * Counts share requests and passes each text to the handler, or to share::PlatformOpen when none
 * is set.
 */
#include "engine/io/Share.h"

namespace eng {

namespace {
struct ShareState {
    int count = 0;
    std::function<void(const std::string&)> handler;
};
ShareState& S() {
    // Never deleted, so it stays usable while other static objects are destroyed.
    static auto* state = new ShareState;
    return *state;
}
}  // namespace

void Share::Open(const std::string& text) {
    ++S().count;
    if (S().handler) S().handler(text);
    else share::PlatformOpen(text);
}

int Share::Count() { return S().count; }

void Share::SetHandler(std::function<void(const std::string&)> handler) { S().handler = std::move(handler); }

void Share::Reset() {
    S().count = 0;
    S().handler = nullptr;
}

}  // namespace eng
