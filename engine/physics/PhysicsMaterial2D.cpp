#include "engine/physics/PhysicsMaterial2D.h"
#include <cmath>
#include "engine/core/Log.h"

namespace engine {

PhysicsMaterial2D::PhysicsMaterial2D(float friction, float bounciness) {
    SetFriction(friction);
    SetBounciness(bounciness);
}

void PhysicsMaterial2D::SetFriction(float f) {
    if (!std::isfinite(f) || f < 0) {
        Log::Warning("PhysicsMaterial2D: friction must be finite and >= 0; refused");
        return;
    }
    friction_ = f;
}

void PhysicsMaterial2D::SetBounciness(float b) {
    if (!std::isfinite(b) || b < 0) {
        Log::Warning("PhysicsMaterial2D: bounciness must be finite and >= 0; refused");
        return;
    }
    bounciness_ = b;
}

const PhysicsMaterial2D& PhysicsMaterial2D::Default() {
    static const PhysicsMaterial2D m;
    return m;
}

}  // namespace engine
