/*
 * Keys rasterised text lines for caching and fits their drawn width to the layout.
 */
#include "engine/render/TextLines.h"

namespace eng {

void TextLineKey(const CanvasItem& item, std::uint64_t handle, int px, std::string& key) {
    key.clear();
    key.append(std::to_string(handle)).append("/").append(std::to_string(px)).append("/");
    key.append(std::to_string(item.fontStyle)).append("/").append(item.text);
}

float DrawnLineWidth(const CanvasItem& item, int width, int advance) {
    float w = float(width);
    if (item.size.x > 0.0f && advance > 0) {
        const float scale = item.size.x / float(advance);
        // Advance 100 and size.x 110 give 1.1, so width 104 becomes 114.4; at a ratio of 1.5 it
        // stays 104.
        if (scale > 0.75f && scale < 1.33f) w *= scale;
    }
    return w;
}

}  // namespace eng
