// CHelper: turning texts of numbers into vectors and lists of points.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/core/CharConv.h"
#include "framework/CHelper.h"

namespace {

std::string_view Trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// std::from_chars, the engine's for floating point (the browser build's
// library has only the integer ones).
template <class T>
std::from_chars_result FromCharsOf(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return eng::FromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

// A decimal number filling the whole part (white space around it and one
// leading sign allowed); 0 for anything else ("+-5" too), also for one out
// of range.
template <class T>
T Whole(std::string_view part) {
    part = Trim(part);
    if (!part.empty() && part.front() == '+') {
        part.remove_prefix(1);
        if (!part.empty() && part.front() == '-') return T{};  // a sign after a sign
    }
    T value{};
    auto [end, ec] = FromCharsOf(part.data(), part.data() + part.size(), value);
    if (ec != std::errc() || end != part.data() + part.size()) return T{};
    return value;
}

// "inf" and "nan" are no decimal numbers: they count as 0 like any other
// text that is not one.
float Number(std::string_view part) {
    float value = Whole<float>(part);
    return std::isfinite(value) ? value : 0.0f;
}

std::string WithoutBrackets(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '(' && c != ')' && c != '"') out += c;
    return out;
}

// Every part, empty ones included.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        auto at = s.find(separator);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// "a,b" as (a, b); a missing second number counts as 0.
eng::Vector2 Pair(std::string_view part) {
    auto numbers = Split(part, ',');
    return {Number(numbers[0]), numbers.size() > 1 ? Number(numbers[1]) : 0.0f};
}

std::vector<eng::Vector2> Pairs(std::string_view s, bool opposite) {
    std::vector<eng::Vector2> out;
    for (std::string_view part : Split(s, ';')) {
        if (part.empty()) continue;
        eng::Vector2 p = Pair(part);
        out.push_back(opposite ? eng::Vector2(p.y, p.x) : p);
    }
    return out;
}

// The largest value as a whole number; 0 when none is larger. A value
// beyond the integers counts as the largest integer.
int LargestWhole(const std::vector<eng::Vector2>& points, float eng::Vector2::*axis) {
    constexpr float kBeyond = 2147483648.0f;  // 2^31
    int largest = 0;
    for (const auto& p : points) {
        float v = p.*axis;
        if (!(v > static_cast<float>(largest))) continue;
        largest = v >= kBeyond ? std::numeric_limits<int>::max() : static_cast<int>(v);
    }
    return largest;
}

}  // namespace

eng::Vector3 CHelper::GetVecFromStr(std::string_view str) {
    if (str.empty()) return eng::Vector3::zero();
    std::string clean = WithoutBrackets(str);
    auto parts = Split(clean, ',');
    if (parts.size() == 3) return {Number(parts[0]), Number(parts[1]), Number(parts[2])};
    // Two numbers are a ground-plane position at height 0.
    if (parts.size() == 2) return {Number(parts[0]), 0.0f, Number(parts[1])};
    return eng::Vector3::zero();
}

eng::Vector2 CHelper::GetVec2FromStr(std::string_view str) {
    std::string clean = WithoutBrackets(str);
    auto parts = Split(clean, ',');
    if (parts.size() != 2) return eng::Vector2::zero();
    return {Number(parts[0]), Number(parts[1])};
}

std::vector<eng::Vector2> CHelper::GetVecListFromStr(std::string_view str) {
    std::string clean = WithoutBrackets(str);
    std::vector<eng::Vector2> out;
    for (std::string_view part : Split(clean, ';')) {
        eng::Vector3 v = GetVecFromStr(part);
        out.emplace_back(v.x, v.z);
    }
    return out;
}

std::vector<eng::Vector2> CHelper::StrToArray(std::string_view str) {
    if (str.empty()) return {};
    return Pairs(WithoutBrackets(str), false);
}

std::vector<eng::Vector2> CHelper::StrToArrayOpposite(std::string_view str) { return Pairs(str, true); }

int CHelper::GetInt(std::string_view str) { return Whole<int>(str); }

std::vector<eng::Vector2> CHelper::FlipArray(const std::vector<eng::Vector2>& vecArray) {
    int m = LargestWhole(vecArray, &eng::Vector2::y);
    std::vector<eng::Vector2> out;
    for (const auto& p : vecArray) out.emplace_back(p.x, static_cast<float>(m) - p.y - 1.0f);
    return out;
}

std::vector<eng::Vector2> CHelper::RotateArray(const std::vector<eng::Vector2>& vecArray) {
    int m = LargestWhole(vecArray, &eng::Vector2::x);
    std::vector<eng::Vector2> out;
    for (const auto& p : vecArray) out.emplace_back(static_cast<float>(m) - p.y, p.x);
    return out;
}
