/*
 * Reads a body's position to work out either a push away from a centre or a partly changed
 * position, and does nothing for a null body.
 */
#include "game/core/utils/PhysicsBodyExt.h"
#include <cmath>

namespace Tumblewick {

void PhysicsBodyExt::AddRadialForce(engine::Rigidbody2D* body, float force, float radius, engine::Vec2 centre,
                                    engine::Vec2 extraForce, engine::ForceMode2D mode) {
    if (!body) return;
    const engine::Vec2 offset = body->position() - centre;
    const float distance = offset.Length();
    // A radius of 0 or less reaches nothing (and never divides by zero).
    const float falloff = radius > 0 ? engine::Mathf::Clamp01(distance / radius) : 1.0f;
    // With force 10, radius 4 and distance 1 the falloff is 0.25 and the strength 7.5.
    const float strength = force * (1.0f - falloff);
    body->AddForce(extraForce + offset.Normalized() * strength, mode);
}

void PhysicsBodyExt::SetBodyPosition(engine::Rigidbody2D* body, float x, float y) {
    if (!body) return;
    const engine::Vec2 current = body->position();
    body->SetPosition({std::isnan(x) ? current.x : x, std::isnan(y) ? current.y : y});
}

}  // namespace Tumblewick
