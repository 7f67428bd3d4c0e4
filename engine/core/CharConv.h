#pragma once
// std::from_chars and std::to_chars (shortest form) for floating point.
// Where the C++ library has them these are the standard's; the browser
// build's library (an older libc++) has only the integer ones, and gets the
// same results from the C library's conversions.
#include <charconv>

namespace eng {

std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);

// The C library's versions, which the browser build uses (compiled in every
// build, so the desktop's tests compare them with the standard's).
namespace portable {
std::from_chars_result FromChars(const char* first, const char* last, float& value);
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::to_chars_result ToChars(char* first, char* last, float value);
std::to_chars_result ToChars(char* first, char* last, double value);
}  // namespace portable

}  // namespace eng
