/*
 * Reads and writes a rectangle as four numbers, leaving the target untouched when reading fails.
 */
#include "engine/ui/Fields.h"

namespace eng::fields {

bool ReadValue(const Json& v, Rect* out) {
    float f[4];
    if (!ReadFloats(v, f, 4, 4)) return false;
    *out = Rect(f[0], f[1], f[2], f[3]);
    return true;
}

Json Of(Rect r) { return Floats({r.x, r.y, r.width, r.height}); }

}  // namespace eng::fields
