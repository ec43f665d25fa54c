/*
 * Adapts the engine's 2D physics queries to particles: a segment becomes a unit direction plus a
 * length, and the hit is copied into the particles' own struct.
 */
#include "engine/render/ParticlePhysics.h"
#include <cmath>
#include "engine/physics/Physics2D.h"

namespace engine {
namespace ParticlePhysics {

bool Raycast(Vec2 from, Vec2 to, uint32_t layerMask, ParticleHit& hit) {
    if (!from.IsFinite() || !to.IsFinite()) return false;
    Vec2 d = to - from;
    float length = d.Length();
    // Written as a negated test so that NaN fails too; a zero length would divide by zero below.
    if (!(length > 0) || !std::isfinite(length)) return false;
    // Particles pass through trigger volumes (water, seats, gates).
    QueryFilter2D filter(layerMask, false);
    RaycastHit2D h = Physics2D::Raycast(from, d / length, length, filter);
    if (!h) return false;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.fraction = h.fraction;
    hit.object = h.gameObject.Get();
    return hit.object != nullptr;
}

Vec2 Gravity() { return Physics2D::gravity(); }

}  // namespace ParticlePhysics
}  // namespace engine
