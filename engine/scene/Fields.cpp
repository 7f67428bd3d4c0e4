/*
 * Turns JSON values into the plain types that scripts hold, and back again. Readers check the
 * whole value before they assign, so a bad one leaves the target as it was; the vector and colour
 * readers gather into a local array first. Writers of floats, vectors and colours all go through
 * Number, which keeps the output short and finite.
 */
#include "engine/scene/Fields.h"

#include <charconv>
#include <cmath>

namespace eng::fields {
namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The float as the double that prints like it (0.1f is written 0.1).
double Widen(float f) {
    char buf[32];
    // to_chars gives the shortest text that reads back as the same float. Parsing that text as a
    // double drops the float's stray digits: 0.1f widened directly is about 0.100000001, through
    // the text it is 0.1.
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

bool FiniteNumber(const Json& v) { return v && v->IsNumber() && std::isfinite(v->AsNumber()); }

// The named members of an object into out (members left out keep out's
// value); false when a member is there but not a number.
bool ReadMembers(const Json& v, float* out, std::size_t n, const char* const* names) {
    // Room for four values, the largest n passed in (r, g, b, a); a longer name list needs a
    // larger array.
    float got[4];
    for (std::size_t i = 0; i < n; ++i) {
        got[i] = out[i];
        Json m = v->Get(names[i]);
        if (!m) continue;
        if (!FiniteNumber(m)) return false;
        got[i] = float(m->AsNumber());
    }
    // Copied only once every member has passed, so a bad "z" cannot leave a new x and y behind.
    for (std::size_t i = 0; i < n; ++i) out[i] = got[i];
    return true;
}

}  // namespace

bool ReadFloats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!v || !v->IsArray() || v->Size() < minCount || v->Size() > maxCount) return false;
    // All items are checked before the first one is written. The caller's array must have room for
    // maxCount floats.
    for (const Json& item : v->Items())
        if (!FiniteNumber(item)) return false;
    for (std::size_t i = 0; i < v->Size(); ++i) out[i] = float(v->At(i)->AsNumber());
    return true;
}

bool ReadValue(const Json& v, bool* out) {
    if (!v || !v->IsBool()) return false;
    *out = v->AsBool();
    return true;
}

bool ReadValue(const Json& v, int* out) {
    if (!FiniteNumber(v)) return false;
    *out = int(v->AsInt());
    return true;
}

bool ReadValue(const Json& v, float* out) {
    if (!FiniteNumber(v)) return false;
    *out = float(v->AsNumber());
    return true;
}

bool ReadValue(const Json& v, std::string* out) {
    if (!v || !v->IsString()) return false;
    *out = v->AsString();
    return true;
}

bool ReadValue(const Json& v, Vector2* out) {
    float f[2];
    if (!ReadFloats(v, f, 2, 2)) return false;
    *out = Vector2(f[0], f[1]);
    return true;
}

bool ReadValue(const Json& v, Vector3* out) {
    if (FiniteNumber(v)) {
        const float f = float(v->AsNumber());
        *out = Vector3(f, f, f);
        return true;
    }
    // The zeros stand in for members an object leaves out: {"y": 2} gives (0, 2, 0).
    float f[3] = {0, 0, 0};
    static const char* const names[] = {"x", "y", "z"};
    // Anything but an object, null included, goes to ReadFloats, which refuses what is not a
    // fitting array.
    if (!(v && v->IsObject() ? ReadMembers(v, f, 3, names) : ReadFloats(v, f, 3, 3))) return false;
    *out = Vector3(f[0], f[1], f[2]);
    return true;
}

bool ReadValue(const Json& v, Color* out) {
    if (v && v->IsString()) return ParseColor(v->AsString(), out);
    float c[4] = {0, 0, 0, 1};
    static const char* const names[] = {"r", "g", "b", "a"};
    if (!(v && v->IsObject() ? ReadMembers(v, c, 4, names) : ReadFloats(v, c, 3, 4))) return false;
    *out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

// JSON has no form for NaN or infinity, so both are written as 0.
Json Number(float f) { return std::isfinite(f) ? JsonValue::Number(Widen(f)) : JsonValue::Number(0.0); }

Json Floats(std::initializer_list<float> values) {
    Json a = JsonValue::Array();
    for (float f : values) a->Push(Number(f));
    return a;
}

Json Of(Vector2 v) { return Floats({v.x, v.y}); }
Json Of(Vector3 v) { return Floats({v.x, v.y, v.z}); }
Json Of(Color c) { return Floats({c.r, c.g, c.b, c.a}); }

bool ParseColor(std::string_view text, Color* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    // Each pass reads one channel of two hex digits. "#FF8000" gives FF, 80 and 00 at i = 0, 1, 2,
    // and 80 becomes 128 / 255, about 0.502; i = 3 would start at index 7, past the end, so alpha
    // keeps its 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = Hex(text[1 + i * 2]), lo = Hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    *out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace eng::fields
