#pragma once
// A column/row pair, or a unit direction: exactly one component +1 or -1 and
// the other 0; (0, 0) is no direction. (+1, 0) is rightwards, (0, +1) upwards,
// away from the viewer.
#include <cstdint>

class CRData {
public:
    std::int32_t col = 0;
    std::int32_t row = 0;

    CRData() = default;
    CRData(std::int32_t c, std::int32_t r) : col(c), row(r) {}

    bool operator==(const CRData& other) const = default;
};
