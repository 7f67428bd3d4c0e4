#pragma once
// Places the main camera for the board on it: the camera keeps its angle
// and field of view and moves nearer or farther, and sideways, until the
// board fills the free band of the game screen, the space between the top
// bar (its star row included; on a teaching level the tutorial panel below
// it) and the bottom buttons (the hint button included).
//
// The band is given in canvas units measured from the canvas's edges, so it
// follows the bars as the adaption scripts move them: GameConfig
// "BoardBandTop" (from the top edge to the lowest item of the top bar),
// "BoardBandGuideTop" (the same to the tutorial panel's lower edge),
// "BoardBandBottom" (from the bottom edge to the top of the hint button),
// "BoardBandButtonsBottom" (the same to the top of the bottom buttons, for
// a level without hints),
// "BoardBandMargin" (kept free inside the band). On a canvas wider than
// the design the band keeps to the design's width, centred, so in a
// landscape window the board stays within the portrait column of the
// interface. The safe-area insets shrink the band with the bars.
#include <vector>

#include "engine/core/Math.h"

struct CanvasBand {
    float left = 0, right = 0, bottom = 0, top = 0;  // canvas units, origin at the centre
    float Width() const { return right - left; }
    float Height() const { return top - bottom; }
};

namespace BoardCamera {

// The band on the current screen, margin taken off; `guide` for a
// teaching level's band, below the tutorial panel; `hint` for a level
// whose hint button may show (the band stops above it; without it, above
// the bottom buttons).
CanvasBand Band(bool guide, bool hint);
// The world points whose projection must fit: the corners of the board's
// floor and of the box its pieces stand in.
std::vector<eng::Vector3> BoardPoints();
// Moves the main camera so the board of the current level fills its band.
// Nothing without a board, a camera or a canvas. A board is framed by its
// pieces as they stood when it was built, so the camera does not follow
// the moves.
void Frame();
// At a level start: frames again when the band differs from the one the
// board was framed for (the level turned out to teach), else nothing.
void Refit();

}  // namespace BoardCamera
