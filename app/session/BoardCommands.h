#pragma once
// The board gestures of a session, performed as a finger would: screen
// points worked out through the main camera from the board's cell
// positions, fed to the pointer one frame apart.
//
//   swipe COL ROW DIR    press on the piece at the cell, move and release
//                        0.6 cells towards up|down|left|right
//   drag COL ROW CELLS   press on a friend block's anchor cell, move along
//                        its axis by CELLS cells (fractions and negatives
//                        allowed) over several frames, hold, release
//
// The press lands on a point of the piece that the pick's own ray cast
// reaches (its collider's centre, or another point of it when a piece in
// front or a widget over the board covers that); a piece nothing of which
// can be touched fails, naming what covers it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace session {

class Session;

// Where a finger presses to move the piece at the cell (the point a swipe
// starts from; the cell's centre when it is empty), in screen pixels from
// the bottom left. "" when it can be pressed there; else why not, as
// swipe says.
std::string PressPoint(int col, int row, eng::Vector2* pixel);

std::string CheckSwipe(const std::vector<std::string>& words);
std::string RunSwipe(Session& s, const std::vector<std::string>& words);
std::string CheckDrag(const std::vector<std::string>& words);
std::string RunDrag(Session& s, const std::vector<std::string>& words);

}  // namespace session
