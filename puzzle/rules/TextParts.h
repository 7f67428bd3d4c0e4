#pragma once
// Small text helpers of the level and step formats.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace puzzle_text {

// Without leading and trailing white space (space, tab, CR, LF, VT, FF).
std::string_view Trim(std::string_view text);

// The pieces between separators, empty pieces dropped.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// A decimal 32-bit integer: optional white space around it, an optional sign,
// at least one digit and nothing else. None when it is not one or does not
// fit.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace puzzle_text
