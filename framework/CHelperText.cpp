// CHelper: building texts.
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/CharConv.h"
#include "framework/CHelper.h"

namespace {

template <class F>
std::string Shortest(F value) {
    char text[64];
    auto written = eng::ToChars(text, text + sizeof text, value);
    // The length comes from the end pointer, so no terminating zero is needed in the buffer.
    return std::string(text, written.ptr);
}

}  // namespace

// Accepts both kinds of slash: "a\b/c.txt" gives "c.txt". A path without any slash gives an empty
// string, not the whole path, and so does one that ends in a slash.
std::string CHelper::GetFileName(std::string_view fullpath) {
    std::string path(fullpath);
    for (char& c : path)
        if (c == '\\') c = '/';
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

// any_cast matches the exact stored type and does no conversion, which is why each integer width
// has its own line. A type not listed here, such as short, gives an empty string, as do an empty
// value and a null const char*.
std::string CHelper::TextOf(const std::any& value) {
    if (!value.has_value()) return {};
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* s = std::any_cast<std::string_view>(&value)) return std::string(*s);
    if (auto* s = std::any_cast<const char*>(&value)) return *s ? std::string(*s) : std::string();
    if (auto* c = std::any_cast<char>(&value)) return std::string(1, *c);
    if (auto* b = std::any_cast<bool>(&value)) return *b ? "true" : "false";
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* i = std::any_cast<unsigned>(&value)) return std::to_string(*i);
    if (auto* i = std::any_cast<long>(&value)) return std::to_string(*i);
    if (auto* i = std::any_cast<long long>(&value)) return std::to_string(*i);
    if (auto* i = std::any_cast<unsigned long>(&value)) return std::to_string(*i);
    if (auto* i = std::any_cast<unsigned long long>(&value)) return std::to_string(*i);
    if (auto* f = std::any_cast<float>(&value)) return Shortest(*f);
    if (auto* d = std::any_cast<double>(&value)) return Shortest(*d);
    if (auto* j = std::any_cast<eng::Json>(&value)) {
        if (eng::IsMissing(*j)) return {};
        // A JSON string is used without its quotes; other values appear as their JSON text.
        return (*j)->IsString() ? (*j)->AsString() : (*j)->Dump();
    }
    return {};
}

// Calls share the buffer mstrbuilder, so it is cleared first and a copy is returned; an earlier
// result is not changed by a later call.
std::string CHelper::StringBuilder(const eng::ParamArray& args) {
    mstrbuilder.clear();
    for (const auto& arg : args) mstrbuilder += TextOf(arg);
    return mstrbuilder;
}

std::string CHelper::GetStrFromListVec(const std::vector<eng::Vector2>& vecList) {
    std::string out;
    for (std::size_t i = 0; i < vecList.size(); ++i) {
        // Large enough for the longest finite floats: each takes up to 42 characters (sign, 39
        // digits, point, one decimal), which with the punctuation and the terminating zero makes
        // 89.
        char text[96];
        std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(vecList[i].x),
                      static_cast<double>(vecList[i].y));
        // The separator goes before each pair but the first, as in "(1.0, 2.5);(3.0, 4.0)", so
        // none is left at the end.
        if (i > 0) out += ';';
        out += text;
    }
    return out;
}

// Here the separator follows the last item too: "a" and "b" with "," give "a,b,". An empty list
// gives an empty string.
std::string CHelper::GetStringForListString(const std::vector<std::string>& list, std::string_view fuhao) {
    std::string out;
    for (const auto& item : list) {
        out += item;
        out += fuhao;
    }
    return out;
}

// Numbers in a row are joined without a separator, so {1, 2} and {12} both give "12"; only rows
// are told apart, each ending in a line break, even an empty one.
std::string CHelper::GetStringForIntZu(const std::vector<std::vector<int>>& zu) {
    std::string out;
    for (const auto& row : zu) {
        for (int v : row) out += std::to_string(v);
        out += "\r\n";
    }
    return out;
}
