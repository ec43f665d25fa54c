#pragma once
// What reaches a body part from outside or from a neighbour: wounds, fire, ice, acid and the
// syringes. source is the neighbour that passed an effect on, or null when it comes from
// outside the body. The operations are declared in their dispatch order.
#include "engine/core/Math.h"

namespace Tumblewick {

class BaseBodyPartController;

class IBodyPartEffects {
public:
    virtual ~IBodyPartEffects() = default;

    // A wound of radius count texels and strength scale at the world point.
    virtual void BleedingEffect(engine::Vec2 point, int count, float scale) = 0;
    virtual void StartBurn(BaseBodyPartController* source) = 0;
    virtual void Freeze(BaseBodyPartController* source) = 0;
    virtual void InjectAcid(engine::Vec3 point) = 0;
    virtual void InjectDead(engine::Vec3 point) = 0;
    virtual void InjectZombie(engine::Vec3 point) = 0;
    virtual void InjectRevive(engine::Vec3 point) = 0;
};

}  // namespace Tumblewick
