#pragma once
// The pointer commands: the primary pointer at screen pixels (origin at the
// bottom left), and clicks on interface nodes through the UI toolkit's own
// hit test. Each event is followed by one frame of 1/60 s.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace session {

class Session;

std::string CheckPoint(const std::vector<std::string>& words);
std::string RunPress(Session& s, const std::vector<std::string>& words);
std::string RunMove(Session& s, const std::vector<std::string>& words);
std::string RunRelease(Session& s, const std::vector<std::string>& words);
std::string RunTap(Session& s, const std::vector<std::string>& words);
std::string RunClick(Session& s, const std::vector<std::string>& words);

// Where a click on the interface node at path lands: the centre of its
// rectangle on the screen. "" when that point reaches the node; else why a
// click there would not (not found, not shown, off the screen, nothing or
// another widget takes the touch).
std::string ClickPoint(const std::string& path, eng::Vector2* point);

}  // namespace session
