#pragma once
// The object that draws and owns a connection (rope, lath, bar, spring, elastic band). The
// live world makes the joint first, then hands it over through one of these, in this order.
#include "engine/core/Math.h"

namespace engine {
class Joint2D;
class Transform;
}  // namespace engine

namespace Tumblewick {

class IConnectTool {
public:
    virtual ~IConnectTool() = default;

    // Between two objects; the anchors are in each object's own coordinates.
    virtual void MakeConnection(engine::Joint2D* joint, engine::Transform* from, engine::Transform* to,
                                engine::Vec2 anchor, engine::Vec2 connectedAnchor) = 0;
    // From an object to a fixed world point.
    virtual void MakeConnection(engine::Joint2D* joint, engine::Transform* from, engine::Vec3 point,
                                engine::Vec2 anchor) = 0;
};

}  // namespace Tumblewick
