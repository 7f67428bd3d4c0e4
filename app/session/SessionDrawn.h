#pragma once
// What `dump drawn` shows: the engine's render snapshot of the frame, by
// node path. Each node's items in drawing order:
//   {"kind": "quad" | "text" | "mesh" | "sprite",
//    "rect": [x, y, width, height] on the screen in pixels (origin bottom
//            left; a world item's bounding box through its camera),
//    "text": the line (text items only), "colour": [r, g, b, a]}
#include "engine/core/Json.h"

namespace session {

eng::Json DumpDrawn();

}  // namespace session
