#pragma once
// Reading and writing the template fields of the UI and audio scripts.
//
// Each Read leaves the target unchanged when the key is missing or holds a
// value of the wrong kind, so a template names only what differs from the
// defaults. Vectors are arrays [x, y]; colours are arrays [r, g, b] or
// [r, g, b, a] of 0..1 values, or texts "#RRGGBB" / "#RRGGBBAA".
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/ui/Rect.h"

namespace eng::fields {

void Read(const Json& obj, std::string_view key, bool* out);
void Read(const Json& obj, std::string_view key, int* out);
void Read(const Json& obj, std::string_view key, float* out);
void Read(const Json& obj, std::string_view key, std::string* out);
void Read(const Json& obj, std::string_view key, Vector2* out);
void Read(const Json& obj, std::string_view key, Color* out);
// A rectangle is [x, y, width, height].
void Read(const Json& obj, std::string_view key, Rect* out);

// A number that writes as the float reads (0.1f as 0.1).
Json Number(float f);
// An array of numbers.
Json Floats(std::initializer_list<float> values);
Json Of(Vector2 v);
Json Of(Color c);
Json Of(Rect r);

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
