#pragma once
// Surface properties shared by colliders. Friction mixes as sqrt(a x b) and bounciness as the
// larger of the two, so a pair of default materials keeps friction 0.4 and bounciness 0.
#include <memory>

namespace engine {

class PhysicsMaterial2D {
public:
    static constexpr float kDefaultFriction = 0.4f;
    static constexpr float kDefaultBounciness = 0.0f;

    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(float friction, float bounciness);

    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    // Values must be finite and >= 0; anything else is refused with a log line.
    void SetFriction(float f);
    void SetBounciness(float b);

    // The values a collider uses when it has no material.
    static const PhysicsMaterial2D& Default();

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
};

}  // namespace engine
