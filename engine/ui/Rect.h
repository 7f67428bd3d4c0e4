/*
 * Describes a rectangle by corner and size, and derives its edges, corners and centre from them on
 * demand. Sizes are not checked on construction, so a negative width or height is possible.
 */
#pragma once
// An axis-aligned rectangle: its lower-left corner and its size.
#include "engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // MinMax(2, 3, 10, 5) is 8 wide and 2 high; swapped edges give a negative size, which Contains
    // refuses.
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included; an empty or negative rectangle contains nothing.
    constexpr bool Contains(Vector2 p) const {
        // Rectangles that touch both contain the points of their shared edge.
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
