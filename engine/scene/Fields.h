#pragma once
// Reading and writing the template fields of node scripts (docs/templates.md).
//
// One set of shapes for every script, so a template author writes a value
// the same way wherever it appears:
// - a number: a JSON number; floats are written in their shortest form
//   (0.3f as 0.3, 60.0f as 60);
// - Vector2 [x, y]; Vector3 [x, y, z], {"x":..,"y":..,"z":..} (missing
//   members 0) or one number n for (n, n, n);
// - Color [r, g, b] or [r, g, b, a] of 0..1 values (alpha 1 when absent),
//   {"r","g","b","a"}, or the texts "#RRGGBB" / "#RRGGBBAA".
// Every reader leaves its target unchanged (and the value readers answer
// false) when the value is missing or has another shape, so a template names
// only what differs from the defaults.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace eng {
struct Rect;  // engine/ui/Rect.h; its reader lives in engine/ui/Fields.cpp
}

namespace eng::fields {

// Readers of one value.
bool ReadValue(const Json& v, Rect* out);  // [x, y, width, height]
bool ReadValue(const Json& v, bool* out);
bool ReadValue(const Json& v, int* out);
bool ReadValue(const Json& v, float* out);
bool ReadValue(const Json& v, std::string* out);
bool ReadValue(const Json& v, Vector2* out);
bool ReadValue(const Json& v, Vector3* out);
bool ReadValue(const Json& v, Color* out);

// Readers of the member `key` of an object.
template <class T>
void Read(const Json& obj, std::string_view key, T* out) {
    ReadValue(JsonGet(obj, key), out);
}

// An array of minCount to maxCount finite numbers into out; false (and out
// untouched) for anything else.
bool ReadFloats(const Json& v, float* out, std::size_t minCount, std::size_t maxCount);

// A number that writes as the float reads (0.1f as 0.1).
Json Number(float f);
// An array of numbers.
Json Floats(std::initializer_list<float> values);
Json Of(Vector2 v);
Json Of(Vector3 v);
Json Of(Color c);

// An enumeration written by name: the value whose index in `names` is the
// text's position; unchanged for an unknown name.
template <class E, std::size_t N>
void ReadEnum(const Json& obj, std::string_view key, const char* const (&names)[N], E* out) {
    std::string name;
    Read(obj, key, &name);
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            *out = static_cast<E>(i);
            return;
        }
}

// Parses "#RRGGBB" or "#RRGGBBAA"; false when the text is neither.
bool ParseColor(std::string_view text, Color* out);

}  // namespace eng::fields
