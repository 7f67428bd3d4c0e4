#include "board/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

struct AxisFit {
    float distance = 0.0f;  // the least distance at which the axis fits
    bool ok = false;
};

// One screen axis: camera-space coordinates (s along the axis, z depth
// relative to the anchor), and the band [lo, hi] as slopes (s / depth).
// With the camera at offset a and distance d from the anchor, a point fits
// when lo <= (s - a) / (z + d) <= hi. For a given d such an a exists when
// for every pair i, j: s_i - hi z_i - (s_j - lo z_j) <= (hi - lo) d.
float LeastDistance(const std::vector<eng::Vector2>& sz, float lo, float hi) {
    float worstHi = -std::numeric_limits<float>::infinity();
    float bestLo = std::numeric_limits<float>::infinity();
    for (const eng::Vector2& p : sz) {
        worstHi = std::max(worstHi, p.x - hi * p.y);
        bestLo = std::min(bestLo, p.x - lo * p.y);
    }
    return (worstHi - bestLo) / (hi - lo);
}

// The centred offset at distance d: within the interval of a that fits,
// the one that leaves equal room at both band edges (found by halving; the
// room below grows and the room above shrinks as a falls).
float CentredOffset(const std::vector<eng::Vector2>& sz, float lo, float hi, float d) {
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    for (const eng::Vector2& p : sz) {
        low = std::max(low, p.x - hi * (p.y + d));
        high = std::min(high, p.x - lo * (p.y + d));
    }
    if (!(low <= high)) return 0.5f * (low + high);
    auto imbalance = [&](float a) {
        float least = std::numeric_limits<float>::infinity(), most = -least;
        for (const eng::Vector2& p : sz) {
            float slope = (p.x - a) / (p.y + d);
            least = std::min(least, slope);
            most = std::max(most, slope);
        }
        return (least - lo) - (hi - most);
    };
    for (int i = 0; i < 40; ++i) {
        float mid = 0.5f * (low + high);
        if (imbalance(mid) > 0) low = mid;
        else high = mid;
    }
    return 0.5f * (low + high);
}
}  // namespace

eng::Vector3 FrameCameraPosition(const FramingLens& lens, const std::vector<eng::Vector3>& points, const ViewBand& band,
                                 eng::Vector3 anchor) {
    const float tanV = std::tan(lens.fieldOfView * 0.5f * kDeg2Rad);
    const float tanH = tanV * lens.aspect;
    if (points.empty() || !(band.Width() > 0.0f) || !(band.Height() > 0.0f) || !(tanV > 0.0f) || !(tanH > 0.0f) ||
        !std::isfinite(tanV) || !std::isfinite(tanH))
        return anchor;
    const eng::Quaternion inverse = eng::Quaternion::Inverse(lens.rotation);
    std::vector<eng::Vector2> xs, ys;
    xs.reserve(points.size());
    ys.reserve(points.size());
    for (const eng::Vector3& p : points) {
        eng::Vector3 c = inverse * (p - anchor);
        xs.push_back({c.x, c.z});
        ys.push_back({c.y, c.z});
    }
    const float xlo = (2.0f * band.left - 1.0f) * tanH, xhi = (2.0f * band.right - 1.0f) * tanH;
    const float ylo = (2.0f * band.bottom - 1.0f) * tanV, yhi = (2.0f * band.top - 1.0f) * tanV;
    float d = std::max(LeastDistance(xs, xlo, xhi), LeastDistance(ys, ylo, yhi));
    // Every point stays in front of the camera.
    float nearest = std::numeric_limits<float>::infinity();
    for (const eng::Vector2& p : xs) nearest = std::min(nearest, p.y);
    d = std::max(d, 0.01f - nearest);
    const float a = CentredOffset(xs, xlo, xhi, d);
    const float b = CentredOffset(ys, ylo, yhi, d);
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(d)) return anchor;
    return anchor + lens.rotation * eng::Vector3(a, b, -d);
}

ViewBand ProjectedBounds(const FramingLens& lens, eng::Vector3 eye, const std::vector<eng::Vector3>& points) {
    const float tanV = std::tan(lens.fieldOfView * 0.5f * kDeg2Rad);
    const float tanH = tanV * lens.aspect;
    const eng::Quaternion inverse = eng::Quaternion::Inverse(lens.rotation);
    ViewBand out{1e9f, -1e9f, 1e9f, -1e9f};
    for (const eng::Vector3& p : points) {
        eng::Vector3 c = inverse * (p - eye);
        if (c.z <= 0.0f) continue;
        float vx = 0.5f + 0.5f * c.x / (c.z * tanH);
        float vy = 0.5f + 0.5f * c.y / (c.z * tanV);
        out.left = std::min(out.left, vx);
        out.right = std::max(out.right, vx);
        out.bottom = std::min(out.bottom, vy);
        out.top = std::max(out.top, vy);
    }
    return out;
}
