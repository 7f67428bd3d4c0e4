// CHelper: interpolation and distances.
#include <algorithm>
#include <cmath>

#include "framework/CHelper.h"

float CHelper::Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// A per outside 0 to 1 stops at the ends: from 2 to 6, 0.25 gives 3 and 1.5 gives 6.
float CHelper::Lerp(float a, float b, float per) { return a + (b - a) * Clamp01(per); }

eng::Vector3 CHelper::LerpPos(eng::Vector3 a, eng::Vector3 b, float per) {
    return {Lerp(a.x, b.x, per), Lerp(a.y, b.y, per), Lerp(a.z, b.z, per)};
}

bool CHelper::IsLessThan(eng::Vector2 pos1, eng::Vector2 pos2, float lenth) {
    float dx = pos1.x - pos2.x;
    float dy = pos1.y - pos2.y;
    // The limit itself is excluded: offsets 3 and 4 give 5, which is not less than 5.
    return std::sqrt(dx * dx + dy * dy) < lenth;
}
