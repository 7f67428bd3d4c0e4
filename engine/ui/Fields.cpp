#include "engine/ui/Fields.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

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
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

bool FiniteNumber(const Json& v) { return v && v->IsNumber() && std::isfinite(v->AsNumber()); }

// An array of minCount to maxCount finite numbers into out; false (and out
// untouched) for anything else.
bool ReadFloats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount) {
    if (!v || !v->IsArray() || v->Size() < minCount || v->Size() > maxCount) return false;
    for (const Json& item : v->Items())
        if (!FiniteNumber(item)) return false;
    for (std::size_t i = 0; i < v->Size(); ++i) out[i] = float(v->At(i)->AsNumber());
    return true;
}

}  // namespace

void Read(const Json& obj, std::string_view key, bool* out) {
    Json v = JsonGet(obj, key);
    if (v && v->IsBool()) *out = v->AsBool();
}

void Read(const Json& obj, std::string_view key, int* out) {
    Json v = JsonGet(obj, key);
    if (FiniteNumber(v)) *out = int(v->AsInt());
}

void Read(const Json& obj, std::string_view key, float* out) {
    Json v = JsonGet(obj, key);
    if (FiniteNumber(v)) *out = float(v->AsNumber());
}

void Read(const Json& obj, std::string_view key, std::string* out) {
    Json v = JsonGet(obj, key);
    if (v && v->IsString()) *out = v->AsString();
}

void Read(const Json& obj, std::string_view key, Vector2* out) {
    float f[2];
    if (ReadFloats(JsonGet(obj, key), f, 2, 2)) *out = Vector2(f[0], f[1]);
}

void Read(const Json& obj, std::string_view key, Color* out) {
    Json v = JsonGet(obj, key);
    if (v && v->IsString()) {
        ParseColor(v->AsString(), out);
        return;
    }
    float c[4] = {0, 0, 0, 1};
    if (ReadFloats(v, c, 3, 4)) *out = Color(c[0], c[1], c[2], c[3]);
}

void Read(const Json& obj, std::string_view key, Rect* out) {
    float f[4];
    if (ReadFloats(JsonGet(obj, key), f, 4, 4)) *out = Rect(f[0], f[1], f[2], f[3]);
}

Json Number(float f) { return JsonValue::Number(Widen(f)); }

Json Floats(std::initializer_list<float> values) {
    Json a = JsonValue::Array();
    for (float f : values) a->Push(Number(f));
    return a;
}

Json Of(Rect r) { return Floats({r.x, r.y, r.width, r.height}); }

Json Of(Vector2 v) { return Floats({v.x, v.y}); }

Json Of(Color c) { return Floats({c.r, c.g, c.b, c.a}); }

bool ParseColor(std::string_view text, Color* out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = Hex(text[1 + i * 2]), lo = Hex(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = float(hi * 16 + lo) / 255.0f;
    }
    *out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

}  // namespace eng::fields
