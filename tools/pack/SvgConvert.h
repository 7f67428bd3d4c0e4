#pragma once
// Art authored as SVG becomes PNG at pack time through librsvg's
// rsvg-convert (Debian package librsvg2-bin, installed by scripts/deps).
// The SVG's own width and height are canvas units; the image is drawn at
// twice that, the density of the sprites (kArtPixelsPerUnit).
#include <filesystem>
#include <string>
#include <string_view>

namespace pack {

// Texture pixels per SVG unit, and the sprites' pixels per world unit:
// 2x art drawn at 200 pixels per unit keeps one SVG unit one canvas unit in
// sliced borders (which count 100 / pixelsPerUnit canvas units per pixel).
inline constexpr int kArtZoom = 2;
inline constexpr float kArtPixelsPerUnit = 200.0f;

// Renders `svg` into the PNG file `png` with `converter` (a program name
// looked up in PATH, or a path), run directly, without a shell. False with
// `error` set to the converter's complaint (or why it could not run).
bool ConvertSvg(const std::string& converter, const std::filesystem::path& svg, const std::filesystem::path& png,
                std::string& error);

// The sliced border of a piece of art, in SVG units, from the root element's
// attribute data-border="left bottom right top" (one number: all four).
// False when there is none; `error` set when it is there but not four
// non-negative numbers.
bool SvgBorder(std::string_view svgText, float border[4], std::string& error);

}  // namespace pack
