#pragma once
// A two-handed weapon: where the front hand takes it.
#include "engine/core/Math.h"

namespace Tumblewick {

class IConnectPoint {
public:
    virtual ~IConnectPoint() = default;

    // The front-hand grip, in the weapon's own coordinates.
    virtual engine::Vec2 GetOffsetPoint2Connected() = 0;
};

}  // namespace Tumblewick
