#pragma once
// What the backends share in drawing a text run: the key of its rasterised
// line in their caches, and the width it is drawn at.
#include <cstdint>
#include <string>

#include "engine/render/RenderSnapshot.h"

namespace eng {

// The cache key of `item`'s line in font `handle` at `px` pixels, written
// into `key` (its room reused from frame to frame).
void TextLineKey(const CanvasItem& item, std::uint64_t handle, int px, std::string& key);

// The width a rasterised line of `width` pixels (`advance` its measured
// advance) is drawn at: stretched to the width the layout measured, so the
// layout the game sees is the one drawn, unless that is far off.
float DrawnLineWidth(const CanvasItem& item, int width, int advance);

}  // namespace eng
