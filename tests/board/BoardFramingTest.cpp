// The camera placement that makes a board fill a band of the screen: the
// board touches the band's edges on the axis that binds, is centred on the
// other, and the answer is the same from wherever the camera stood.
#include <gtest/gtest.h>

#include <vector>

#include "board/BoardFraming.h"

namespace {

std::vector<eng::Vector3> BoardBox(float cols, float rows, float height) {
    std::vector<eng::Vector3> points;
    for (float x : {-cols / 2, cols / 2})
        for (float z : {-rows / 2, rows / 2})
            for (float y : {0.0f, height}) points.push_back({x, y, z});
    return points;
}

struct Case {
    const char* name;
    float cols, rows, aspect;
    ViewBand band;
};

TEST(BoardFraming, TheBoardFillsItsBandOnTheAxisThatBindsAndIsCentredOnTheOther) {
    const Case cases[] = {
        {"3x4 on 9:16", 3, 4, 9.0f / 16, {0.05f, 0.95f, 0.2f, 0.8f}},
        {"6x8 on 9:21", 6, 8, 9.0f / 21, {0.03f, 0.97f, 0.15f, 0.85f}},
        {"4x3 on 3:4", 4, 3, 3.0f / 4, {0.1f, 0.9f, 0.18f, 0.7f}},
        {"6x8 in a 16:9 window", 6, 8, 16.0f / 9, {0.34f, 0.66f, 0.18f, 0.82f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramingLens lens{eng::Quaternion::Euler(60, 0, 0), 60.0f, c.aspect};
        auto points = BoardBox(c.cols, c.rows, 0.9f);
        eng::Vector3 eye = FrameCameraPosition(lens, points, c.band, {0, 0, 0});
        ViewBand got = ProjectedBounds(lens, eye, points);
        const float eps = 1e-3f;
        EXPECT_GE(got.left, c.band.left - eps);
        EXPECT_LE(got.right, c.band.right + eps);
        EXPECT_GE(got.bottom, c.band.bottom - eps);
        EXPECT_LE(got.top, c.band.top + eps);
        const float fillW = got.Width() / c.band.Width(), fillH = got.Height() / c.band.Height();
        EXPECT_NEAR(std::max(fillW, fillH), 1.0f, 2e-3f);
        // Centred on the free axis.
        if (fillW < fillH) EXPECT_NEAR(got.left - c.band.left, c.band.right - got.right, 2e-3f);
        else EXPECT_NEAR(got.bottom - c.band.bottom, c.band.top - got.top, 2e-3f);
    }
}

TEST(BoardFraming, TheCameraKeepsItsAngleAndMovesAlongItsViewForAGrownBoard) {
    FramingLens lens{eng::Quaternion::Euler(60, 0, 0), 60.0f, 9.0f / 16};
    ViewBand band{0.05f, 0.95f, 0.2f, 0.8f};
    eng::Vector3 small = FrameCameraPosition(lens, BoardBox(3, 4, 0.9f), band, {0, 0, 0});
    eng::Vector3 big = FrameCameraPosition(lens, BoardBox(6, 8, 0.9f), band, {0, 0, 0});
    // Both look at the board from its front and above; the bigger from farther.
    EXPECT_GT(big.Magnitude(), small.Magnitude() * 1.5f);
    EXPECT_GT(small.y, 0.0f);
    EXPECT_LT(small.z, 0.0f);
}

TEST(BoardFraming, DegenerateInputLeavesTheCameraAtTheAnchor) {
    FramingLens lens{eng::Quaternion::Euler(60, 0, 0), 60.0f, 9.0f / 16};
    const eng::Vector3 anchor{1, 2, 3};
    EXPECT_EQ(FrameCameraPosition(lens, {}, {0, 1, 0, 1}, anchor), anchor);
    EXPECT_EQ(FrameCameraPosition(lens, BoardBox(3, 4, 1), {0.5f, 0.5f, 0, 1}, anchor), anchor);
    FramingLens flat = lens;
    flat.fieldOfView = 0;
    EXPECT_EQ(FrameCameraPosition(flat, BoardBox(3, 4, 1), {0, 1, 0, 1}, anchor), anchor);
}

}  // namespace
