#pragma once
// What particles need from the physics world: a ray query against colliders on a layer mask,
// and the world's gravity.
#include <cstdint>
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct ParticleHit {
    Vec2 point;
    Vec2 normal;
    float fraction = 0;              // 0 = the ray started inside the collider
    GameObject* object = nullptr;    // the collider's own object
};

namespace ParticlePhysics {

// The first non-trigger collider on the segment from -> to whose object's layer is in
// layerMask. False when nothing is hit.
bool Raycast(Vec2 from, Vec2 to, uint32_t layerMask, ParticleHit& hit);
// The physics world's gravity ((0, -9.81) by default).
Vec2 Gravity();

}  // namespace ParticlePhysics
}  // namespace engine
