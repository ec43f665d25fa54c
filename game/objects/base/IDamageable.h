#pragma once
// Anything that takes damage: body parts, explosives, material objects, turrets, vehicles and
// some creatures. Each applies the damage its own way.
#include "game/objects/base/DamageType.h"
#include "engine/core/Math.h"

namespace Tumblewick {

class IDamageable {
public:
    virtual ~IDamageable() = default;

    // damage at the world point, of that kind.
    virtual void TakeDamage(float damage, engine::Vec2 point, DamageType type) = 0;
};

}  // namespace Tumblewick
