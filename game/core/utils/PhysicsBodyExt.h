#pragma once
// Physics body helpers: the radial push of blasts, strikes and powers, and moving a body
// with single components (NaN keeps a component).
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

class PhysicsBodyExt {
public:
    // Pushes the body away from the centre with a strength that falls linearly from `force` at
    // the centre to 0 at `radius` (and stays 0 beyond), plus the extra force, in the given
    // mode. A body exactly at the centre gets only the extra force.
    static void AddRadialForce(engine::Rigidbody2D* body, float force, float radius, engine::Vec2 centre,
                               engine::Vec2 extraForce, engine::ForceMode2D mode);
    static void SetBodyPosition(engine::Rigidbody2D* body, float x, float y);
};

}  // namespace Tumblewick
