/*
 * Converts floating point numbers to and from text, with results shaped like those of
 * std::from_chars and std::to_chars. Reading first measures how much of the input is a number,
 * then hands just that part to strtof or strtod. Writing tries growing digit counts until the text
 * reads back as the same value, then picks the shorter of two notations. The templates serve both
 * float and double and tell them apart by size. The portable functions take this path; the plain
 * ones call the standard library unless __EMSCRIPTEN__ is defined.
 */
#include "engine/core/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng {

namespace {

// Only the input is lowered, so word must be given in lower case. Text after the word is not
// looked at, and input that ends early is no match.
bool Matches(const char* p, const char* last, const char* word) {
    for (; *word; ++p, ++word)
        if (p == last || std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
    return true;
}

// The length of the number at [p, last) in from_chars' general form: an
// optional '-', then digits with an optional point and exponent, "inf",
// "infinity" or "nan"; 0 when there is none.
std::size_t NumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // The longer word is tried first: "inf" also matches the start of "infinity" and would leave
    // "inity" unread.
    if (Matches(p, last, "infinity")) return std::size_t(p + 8 - first);
    if (Matches(p, last, "inf")) return std::size_t(p + 3 - first);
    if (Matches(p, last, "nan")) return std::size_t(p + 3 - first);
    auto digit = [&](const char* q) { return q != last && std::isdigit(static_cast<unsigned char>(*q)); };
    std::size_t digits = 0;
    while (digit(p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (digit(p)) ++p, ++digits;
    }
    // One digit on either side of the point is enough, so "5." and ".5" are numbers while "." and
    // "-" are not.
    if (digits == 0) return 0;
    // The exponent counts only when a digit follows it: "1e+" gives length 1, "1e+5" gives 4.
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (digit(q)) {
            while (digit(q)) ++q;
            p = q;
        }
    }
    return std::size_t(p - first);
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
    std::size_t n = NumberLength(first, last);
    if (n == 0) return {first, std::errc::invalid_argument};
    // strtof and strtod need a terminating zero, which the range need not have. The cut also stops
    // them from reading further than was measured: of "0x10" only "0" is taken.
    std::string text(first, n);
    // The conversions set errno on a range error but do not clear it on success, so an old ERANGE
    // has to go first.
    errno = 0;
    F parsed = sizeof(F) == sizeof(float) ? F(std::strtof(text.c_str(), nullptr)) : F(std::strtod(text.c_str(), nullptr));
    // Too large, or so small it reads as 0: out of range, the value untouched.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {first + n, std::errc::result_out_of_range};
    value = parsed;
    return {first + n, std::errc()};
}

// The shortest digits that read back as the value, written as to_chars
// does: fixed or scientific, whichever is shorter (fixed on a tie).
template <class F>
std::to_chars_result Write(char* first, char* last, F value, int maxDigits) {
    std::string out;
    if (std::signbit(value)) out = "-";
    if (std::isnan(value)) {
        out += "nan";
    } else if (std::isinf(value)) {
        out += "inf";
    } else if (value == 0) {
        out += "0";
    } else {
        char buf[64];
        int digits = 1;
        // 9 digits for float and 17 for double restore every finite value, so the last count needs
        // no test and the loop may end without a break.
        for (; digits < maxDigits; ++digits) {
            std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(std::fabs(value)));
            F back = sizeof(F) == sizeof(float) ? F(std::strtof(buf, nullptr)) : F(std::strtod(buf, nullptr));
            if (back == std::fabs(value)) break;
        }
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(std::fabs(value)));
        // The digits without point or trailing zeros: 1234.5 prints as "1.2345e+03", which gives d
        // "12345" and exponent 3.
        std::string d;
        const char* e = std::strchr(buf, 'e');
        for (const char* p = buf; p != e; ++p)
            if (*p != '.') d += *p;
        while (d.size() > 1 && d.back() == '0') d.pop_back();
        int exponent = std::atoi(e + 1);
        int count = int(d.size());
        std::string scientific = d.substr(0, 1);
        if (count > 1) {
            scientific += '.';
            scientific.append(d, 1, std::string::npos);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific += exp;
        std::string fixed;
        if (exponent >= 0) {
            if (count <= exponent + 1) {
                // A whole number: its fixed form writes the value's exact digits.
                char whole[400];
                std::snprintf(whole, sizeof whole, "%.0f", double(std::fabs(value)));
                fixed = whole;
            }
            else {
                fixed = d.substr(0, std::size_t(exponent + 1)) + "." + d.substr(std::size_t(exponent + 1));
            }
        } else {
            // For 0.001, d is "1" and exponent -3, so two zeros go between the point and the
            // digit.
            fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + d;
        }
        // 10000 ties with "1e+04" at five characters and stays fixed; 100000 is longer than
        // "1e+05" and turns scientific.
        out += fixed.size() <= scientific.size() ? fixed : scientific;
    }
    // Text that does not fit is not written even in part. On success no terminating zero is added;
    // the returned pointer marks the end.
    if (out.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), std::errc()};
}

}  // namespace

namespace portable {

std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return Write(first, last, value, 9); }
std::to_chars_result ToChars(char* first, char* last, double value) { return Write(first, last, value, 17); }

}  // namespace portable

#ifndef __EMSCRIPTEN__
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
    return portable::FromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return portable::FromChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) { return portable::ToChars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value) { return portable::ToChars(first, last, value); }
#endif

}  // namespace eng
