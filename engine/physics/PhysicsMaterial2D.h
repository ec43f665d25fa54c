#pragma once
// Surface properties shared by colliders; resource files are "<path>.physicsmaterial.json".
// Friction mixes as sqrt(a x b) and bounciness as the larger of the two, so a pair of default
// materials keeps friction 0.4 and bounciness 0.
#include <memory>
#include <string>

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
    // Asset text {"friction": 0.4, "bounciness": 0} (missing keys keep the defaults). Null,
    // with a log line naming the asset, when the text is not valid.
    static std::shared_ptr<PhysicsMaterial2D> FromJson(const std::string& text, const std::string& name);

private:
    float friction_ = kDefaultFriction;
    float bounciness_ = kDefaultBounciness;
};

}  // namespace engine
