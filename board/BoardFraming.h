#pragma once
// Where the main camera stands so that a board fills the free band of the
// screen between the game screen's top bar and its bottom buttons.
//
// The camera keeps its orientation and field of view; only its position
// changes. The board is given as points in world space (the corners of its
// floor and of the box its pieces stand in), the band as a rectangle in
// viewport fractions (0..1 of the screen, origin at the bottom left). The
// position found is the nearest one from which every point projects inside
// the band: on the axis that binds the board touches both band edges, on
// the other it is centred. The projection is solved exactly (for each axis
// the conditions are linear in the camera's offset and distance), so no
// iteration is needed and the answer does not depend on the camera's last
// position.
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Camera;
}

struct ViewBand {
    float left = 0.0f, right = 1.0f, bottom = 0.0f, top = 1.0f;  // viewport fractions
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

struct FramingLens {
    eng::Quaternion rotation;  // the camera's world rotation
    float fieldOfView = 60.0f; // vertical, degrees
    float aspect = 9.0f / 16.0f;  // screen width / height
};

// The camera position that fits `points` into `band`; `anchor` when there
// are no points or the band or lens is degenerate.
eng::Vector3 FrameCameraPosition(const FramingLens& lens, const std::vector<eng::Vector3>& points, const ViewBand& band,
                                 eng::Vector3 anchor);

// The viewport rectangle the points project to from `eye` with `lens`.
ViewBand ProjectedBounds(const FramingLens& lens, eng::Vector3 eye, const std::vector<eng::Vector3>& points);
