/*
 * Does the rotation, matrix and angle arithmetic that is too long to sit inline with the types.
 * Rotations live as quaternions: Euler and LookRotation build them, Slerp and RotateTowards blend
 * them, and Matrix4x4::Rotate turns them into the matrices that TRS combines and EulerAngles reads
 * angles from. Nothing here keeps state, and several functions answer degenerate input with the
 * identity.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float dist = d.Magnitude();
    // Returning target itself makes repeated steps land on it exactly: with maxDelta 3, x goes
    // from 0 to 3 on the way to 10, and from 8 straight to 10. A negative maxDelta moves away from
    // target.
    if (dist <= maxDelta || dist < 1e-7f) return target;
    return current + d / dist * maxDelta;
}

bool Approximately(Vector2 a, Vector2 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

bool Approximately(Vector3 a, Vector3 b, float eps) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// The dot product is the cosine of half the angle between the rotations, so eps is not an angle:
// the default 1e-4 accepts rotations up to about 1.6 degrees apart.
bool Approximately(Quaternion a, Quaternion b, float eps) {
    return std::fabs(std::fabs(Quaternion::Dot(a.Normalized(), b.Normalized())) - 1.0f) <= eps;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    // Normalized gives the zero vector for an axis too short to have a direction.
    if (n.SqrMagnitude() == 0.0f) return identity();
    // Quaternions hold the half angle: 90 degrees about y becomes (0, 0.7071, 0, 0.7071).
    float half = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Quaternion Quaternion::Inverse(Quaternion q) {
    float n = Dot(q, q);
    if (n <= 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for a q that is not of unit length:
    // (0, 0, 0, 2) gives (0, 0, 0, 0.5).
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // A NaN length passes the first comparison, so the finite test is needed as well; it also
    // catches squares that overflow.
    if (n < 1e-12f || !std::isfinite(n)) return identity();
    return {x / n, y / n, z / n, w / n};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    // Rounding can lift the dot product just above 1, where acos would return NaN.
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    a = a.Normalized();
    b = b.Normalized();
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot is negative picks the shorter way
    // round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it;
    // a straight blend, normalised again, is close enough at this range.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1. For rotations 90 degrees apart
    // theta is 45 degrees, and t = 0.5 weighs both by about 0.541.
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    // This also keeps a zero angle out of the division below. With 90 degrees to go and maxDegrees
    // 30, t is 1/3; a negative maxDegrees is clamped to t = 0 by Slerp.
    if (angle < 1e-4f || maxDegrees >= angle) return to.Normalized();
    return Slerp(from, to, maxDegrees / angle);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f) {
        // up parallel to forward: any right-angled up will do
        r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).Normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length already.
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes its square root for a component that is large enough, so s, four times
    // that component, stays well away from 0 as a divisor. The identity has trace 3, which gives s
    // = 4 and w = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    Vector3 u{x, y, z};
    // Expects a unit quaternion, since nothing is normalised here, unlike in Matrix4x4::Rotate.
    // For +90 about y and v = (0, 0, 1), t is (1.414, 0, 0), t * w adds (1, 0, 0) and the last
    // product (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Vector3 Quaternion::EulerAngles() const {
    Matrix4x4 r = Matrix4x4::Rotate(*this);
    // R = Ry * Rx * Rz: r(1,2) = -sin(x), r(0,2) = sin(y) cos(x),
    // r(2,2) = cos(y) cos(x), r(1,0) = cos(x) sin(z), r(1,1) = cos(x) cos(z).
    float sx = Clamp(-r(1, 2), -1.0f, 1.0f);
    float ex, ey, ez;
    // asin only yields -90 to 90 degrees, so the angles may differ from those given to Euler while
    // describing the same rotation: (100, 0, 0) comes back as (80, 180, 180).
    ex = std::asin(sx);
    // Near the poles cos(x) vanishes and both atan2 calls would work on rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(r(0, 2), r(2, 2));
        ez = std::atan2(r(1, 0), r(1, 1));
    } else {
        // Looking straight up or down: z folds into y.
        ey = std::atan2(-r(2, 0), r(0, 0));
        // At x = 90 only y - z can be recovered, and at x = -90 only y + z: x = 90, y = 30, z = 10
        // reads back as y = 20, z = 0.
        ez = 0;
    }
    return {NormalizeAngle(ex * kRad2Deg), NormalizeAngle(ey * kRad2Deg), NormalizeAngle(ez * kRad2Deg)};
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 r;
    r(0, 3) = v.x;
    r(1, 3) = v.y;
    r(2, 3) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 r;
    r(0, 0) = v.x;
    r(1, 1) = v.y;
    r(2, 2) = v.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below hold for unit quaternions only; other lengths would distort the result.
    q = q.Normalized();
    float x = q.x, y = q.y, z = q.z, w = q.w;
    Matrix4x4 r;
    r(0, 0) = 1 - 2 * (y * y + z * z);
    r(0, 1) = 2 * (x * y - z * w);
    r(0, 2) = 2 * (x * z + y * w);
    r(1, 0) = 2 * (x * y + z * w);
    r(1, 1) = 1 - 2 * (x * x + z * z);
    r(1, 2) = 2 * (y * z - x * w);
    r(2, 0) = 2 * (x * z - y * w);
    r(2, 1) = 2 * (y * z + x * w);
    r(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The rightmost factor acts first: (1, 0, 0) scaled by 2, turned +90 about z and moved by (5,
    // 0, 0) ends at (5, 2, 0).
    return Translate(position) * Rotate(rotation) * Scale(scale);
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    Matrix4x4 r;
    float f = 1.0f / std::tan(fovDegrees * kDeg2Rad * 0.5f);
    float depth = zFar - zNear;
    // Unusable input returns the identity; a field of view of 0 makes f infinite.
    if (aspect == 0.0f || depth == 0.0f || !std::isfinite(f)) return r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // Left-handed: view z grows away from the camera; clip depth -1..1.
    r(2, 2) = (zFar + zNear) / depth;
    // With zNear 1 and zFar 3 this row is 2z - 3: z = 1 gives -1 / 1 = -1 and z = 3 gives 3 / 3 =
    // 1.
    r(2, 3) = -2.0f * zFar * zNear / depth;
    // Copies view z into w, so the division in MultiplyPoint shrinks distant things; the
    // identity's 1 in the corner must be cleared for that.
    r(3, 2) = 1.0f;
    r(3, 3) = 0.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, col);
            r(row, col) = s;
        }
    return r;
}

namespace {
// Cofactor expansion; returns the determinant and fills inv (unscaled adjugate).
float Adjugate(const float* a, float* inv) {
    // Works on the flat storage. The same formulas serve row or column order, because the inverse
    // of a transpose is the transpose of the inverse, as long as inv is read in the order of a.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing the cofactors already computed.
    return a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
}
}  // namespace

bool Matrix4x4::IsInvertible() const {
    float inv[16];
    float det = Adjugate(&m[0][0], inv);
    // The limit is absolute, so small scales count as singular: a uniform scale of 0.00001 has a
    // determinant of about 1e-15.
    return std::fabs(det) > 1e-12f && std::isfinite(det);
}

Matrix4x4 Matrix4x4::Inverse() const {
    float inv[16];
    float det = Adjugate(&m[0][0], inv);
    Matrix4x4 r;
    // Must stay the exact opposite of the test in IsInvertible, which is how a caller tells this
    // fallback from a genuine identity inverse.
    if (std::fabs(det) <= 1e-12f || !std::isfinite(det)) return r;
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
    return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    Vector3 r = MultiplyPoint3x4(p);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // A point with w = 0 has no finite image, so the undivided coordinates are returned.
    if (w == 0.0f) return r;
    return r / w;
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float NormalizeAngle(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float r = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative value can round to exactly 360, which is outside the range.
    if (r >= 360.0f) r -= 360.0f;
    // Round tiny values near a full turn to 0 so 359.99999 reads as 0.
    if (r > 359.9995f) r = 0.0f;
    return r;
}

float DeltaAngle(float a, float b) {
    float d = NormalizeAngle(b - a);
    // From 10 to 350 the raw 340 becomes -20; from 350 to 10 it is 20. Opposite directions give
    // +180.
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace eng
