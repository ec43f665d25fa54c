#pragma once
// A point or size in whole numbers (pixels, grid cells).

namespace Tumblewick {

struct IntPoint {
    int x = 0, y = 0;
    constexpr bool operator==(const IntPoint&) const = default;
};

}  // namespace Tumblewick
