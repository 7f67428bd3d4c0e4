/*
 * Pins down the conventions of the math types with numbers worked by hand: a left-handed frame,
 * angles in degrees, Euler turns applied z, then x, then y, and matrices that scale, rotate and
 * then translate. Rotations are judged by what they do to a vector or by comparing quaternions,
 * since different Euler triples can mean the same rotation. Results that pass through trigonometry
 * are compared with a tolerance, simple ones exactly.
 */
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using eng::Approximately;
using eng::Matrix4x4;
using eng::Quaternion;
using eng::Vector3;

TEST(Math, VectorArithmetic) {
    Vector3 a{1, 2, 3}, b{4, -5, 6};
    EXPECT_EQ(a + b, Vector3(5, -3, 9));
    EXPECT_EQ(a - b, Vector3(-3, 7, -3));
    EXPECT_EQ(a * 2, Vector3(2, 4, 6));
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 4 - 10 + 18);
    // Left-handed cross: right x up = forward.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3(3, 4, 0).Magnitude(), 5);
    EXPECT_TRUE(Approximately(Vector3(0, 0, 10).Normalized(), Vector3(0, 0, 1)));
    EXPECT_EQ(Vector3().Normalized(), Vector3());  // no division by zero
    EXPECT_FLOAT_EQ(Vector3::Distance(a, a + Vector3(0, 3, 4)), 5);
    EXPECT_EQ(Vector3::Lerp(Vector3(0, 0, 0), Vector3(10, 20, 30), 0.5f), Vector3(5, 10, 15));
}

// One row: turning in by euler, in degrees, must give out.
struct EulerCase {
    Vector3 euler;
    Vector3 in;
    Vector3 out;
};

TEST(Math, EulerConventionPerAxis) {
    // Each row turns about a single axis, so these cases fix the sign of each turn without
    // depending on the order of axes.
    const EulerCase cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // +90 about y turns +z into +x
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},  // +90 about x turns +y into +z
        {{0, 0, 90}, Vector3::right(), Vector3::up()},    // +90 about z turns +x into +y
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
    };
    for (const auto& c : cases) {
        Vector3 r = Quaternion::Euler(c.euler) * c.in;
        EXPECT_TRUE(Approximately(r, c.out)) << c.euler.x << "," << c.euler.y << "," << c.euler.z << " gives "
                                             << r.x << "," << r.y << "," << r.z;
    }
}

TEST(Math, EulerOrderIsZThenXThenY) {
    Quaternion q = Quaternion::Euler(30, 40, 50);
    // The rightmost factor acts on a vector first, so y * x * z is written for the order z, x, y.
    Quaternion manual = Quaternion::AngleAxis(40, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                        Quaternion::AngleAxis(50, Vector3::forward());
    EXPECT_TRUE(Approximately(q, manual));
    // z first: (0,0,90) then (90,0,0) applied to +x: z turns +x into +y, x turns +y into +z.
    EXPECT_TRUE(Approximately(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
}

TEST(Math, EulerAnglesRoundTrip) {
    // The list includes no turn at all, angles past 180, 89 just short of the pole at 90, and 359
    // just below the wrap.
    const Vector3 angles[] = {{0, 0, 0},     {10, 20, 30},  {0, 270, 0},  {45, 0, 0},
                              {300, 10, 200}, {89, 45, 10}, {0, 0, 359}};
    for (Vector3 e : angles) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        // Compares the rotations, not the triples, because the angles read back may differ from
        // those put in.
        EXPECT_TRUE(Approximately(Quaternion::Euler(back), q, 1e-4f)) << e.x << "," << e.y << "," << e.z;
        // Angles come back in the range 0 up to but not including 360, so a turn of -90 reads as
        // 270.
        for (float v : {back.x, back.y, back.z}) {
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 360.0f);
        }
    }
    EXPECT_TRUE(Approximately(Quaternion::Euler(10, 20, 30).EulerAngles(), Vector3(10, 20, 30), 1e-3f));
    // Straight down (gimbal lock) still gives back the same rotation.
    Quaternion down = Quaternion::Euler(90, 30, 20);
    EXPECT_TRUE(Approximately(Quaternion::Euler(down.EulerAngles()), down, 1e-4f));
}

TEST(Math, QuaternionInverseAndSlerp) {
    Quaternion q = Quaternion::Euler(20, 70, -15);
    Vector3 v{1, 2, 3};
    EXPECT_TRUE(Approximately(Quaternion::Inverse(q) * (q * v), v));
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Approximately(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3);
    // The last argument is the largest step in degrees: 30 of the 90 between a and b.
    EXPECT_TRUE(Approximately(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 30, 0)));
    EXPECT_TRUE(Approximately(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right()));
}

TEST(Math, MatrixTrsAndInverse) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Scale, then rotate (+z to +x), then translate.
    EXPECT_TRUE(Approximately(m.MultiplyPoint3x4({0, 0, 1}), Vector3(3, 2, 3)));
    // A direction is scaled and turned but not moved: +z grows to 2 and turns into +x, without the
    // (1, 2, 3).
    EXPECT_TRUE(Approximately(m.MultiplyVector({0, 0, 1}), Vector3(2, 0, 0)));
    Matrix4x4 inv = m.Inverse();
    EXPECT_TRUE(Approximately(inv.MultiplyPoint3x4(m.MultiplyPoint3x4({5, -1, 7})), Vector3(5, -1, 7)));
    // A flat (zero-scale) matrix has no inverse: the identity comes back.
    Matrix4x4 flat = Matrix4x4::Scale({0, 1, 1});
    // Scaling x by 0 loses every x value, so nothing could bring it back.
    EXPECT_FALSE(flat.IsInvertible());
    EXPECT_TRUE(Approximately(flat.Inverse().MultiplyPoint({1, 2, 3}), Vector3(1, 2, 3)));
}

TEST(Math, AnglesAndColours) {
    // -90 + 360 is 270, and two full turns give 0 rather than 360.
    EXPECT_FLOAT_EQ(eng::NormalizeAngle(-90), 270);
    EXPECT_FLOAT_EQ(eng::NormalizeAngle(720), 0);
    // The shorter way wins: from 350 to 10 is +20 through 0, not -340, and the way back is -20.
    EXPECT_FLOAT_EQ(eng::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(eng::DeltaAngle(10, 350), -20);
    // The factor 2 is held at 1, so the blend stops at white.
    eng::Color c = eng::Color::Lerp(eng::Color::black(), eng::Color::white(), 2.0f);
    EXPECT_EQ(c, eng::Color::white());
}
