#pragma once
// Comparing a picture with a reference picture, within a tolerance: two
// pixels match when no channel differs by more than `channel`; the pictures
// match when they have the same size and at most `fraction` of the pixels
// differ. Pictures are RGBA rows, 4 bytes a pixel.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport {

struct ImageDiff {
    bool sameSize = false;
    std::size_t differing = 0;  // pixels beyond the channel tolerance
    std::size_t total = 0;
    int largest = 0;  // the largest channel difference seen

    double Fraction() const { return total ? double(differing) / double(total) : 1.0; }
    std::string Describe() const {
        if (!sameSize) return "the pictures differ in size";
        return std::to_string(differing) + " of " + std::to_string(total) +
               " pixels differ (largest channel difference " + std::to_string(largest) + ")";
    }
};

inline ImageDiff CompareImages(const std::vector<std::uint8_t>& a, int aw, int ah,
                               const std::vector<std::uint8_t>& b, int bw, int bh, int channel) {
    ImageDiff d;
    d.sameSize = aw == bw && ah == bh && aw > 0 && ah > 0 && a.size() == b.size() &&
                 a.size() == std::size_t(aw) * std::size_t(ah) * 4;
    if (!d.sameSize) return d;
    d.total = std::size_t(aw) * std::size_t(ah);
    for (std::size_t i = 0; i < d.total; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c])));
        d.largest = std::max(d.largest, worst);
        if (worst > channel) ++d.differing;
    }
    return d;
}

}  // namespace testsupport
