#pragma once
// Vector helpers: copies with single components replaced (NaN keeps a component) and
// minimum lengths.
#include "engine/core/Math.h"

namespace Tumblewick {

class VectorExt {
public:
    static engine::Vec3 WithXYZ(engine::Vec3 v, float x, float y, float z);
    static engine::Vec2 WithXY(engine::Vec2 v, float x, float y);
    // A vector shorter than length becomes its direction scaled to length; a zero vector stays zero.
    static engine::Vec3 AtLeastLength(engine::Vec3 v, float length);
    static engine::Vec2 AtLeastLength2D(engine::Vec2 v, float length);
};

}  // namespace Tumblewick
