// JSON text: whatever parses writes back to text that parses to an equal
// value, and writing that value again gives the very same text.
#include <cmath>

#include "engine/core/Json.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {
// Numbers too large for a double read as infinite and are written as null.
bool HasNonFinite(const eng::JsonValue& v) {
    if (v.IsNumber()) return !std::isfinite(v.AsNumber());
    for (const auto& item : v.Items())
        if (item && HasNonFinite(*item)) return true;
    for (const auto& m : v.Members())
        if (m.second && HasNonFinite(*m.second)) return true;
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Json first = eng::JsonValue::Parse(fuzz::Text(data, size));
    if (!first) return 0;
    std::string text = first->Dump();
    eng::Json second = eng::JsonValue::Parse(text);
    FUZZ_CHECK(second != nullptr);
    FUZZ_CHECK(eng::JsonEquals(first, second) || HasNonFinite(*first));
    FUZZ_CHECK(second->Dump() == text);
    FUZZ_CHECK(eng::JsonEquals(first->Clone(), first));
    return 0;
}
