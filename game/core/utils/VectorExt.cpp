/*
 * Replaces chosen components of a vector or raises its length to a minimum, working on a by-value
 * copy, so the caller's vector stays unchanged.
 */
#include "game/core/utils/VectorExt.h"
#include <cmath>

namespace Tumblewick {

engine::Vec3 VectorExt::WithXYZ(engine::Vec3 v, float x, float y, float z) {
    // For v = (1, 2, 3), the arguments (NaN, 5, NaN) give (1, 5, 3).
    return {std::isnan(x) ? v.x : x, std::isnan(y) ? v.y : y, std::isnan(z) ? v.z : z};
}

engine::Vec2 VectorExt::WithXY(engine::Vec2 v, float x, float y) {
    return {std::isnan(x) ? v.x : x, std::isnan(y) ? v.y : y};
}

engine::Vec3 VectorExt::AtLeastLength(engine::Vec3 v, float length) {
    const float current = v.Length();
    if (current >= length) return v;
    return v.Normalized() * length;
}

engine::Vec2 VectorExt::AtLeastLength2D(engine::Vec2 v, float length) {
    const float current = v.Length();
    if (current >= length) return v;
    return v.Normalized() * length;
}

}  // namespace Tumblewick
