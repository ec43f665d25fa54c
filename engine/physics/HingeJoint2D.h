#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// A pin. Limits are in degrees, measured as the connected body's angle relative to the owner
// from the angle at creation.
class HingeJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<HingeJoint2D>& f);
    const char* TypeName() const override { return "HingeJoint2D"; }
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lower_; }
    float upperAngle() const { return upper_; }
    // Given in either order; the smaller value is the lower limit.
    void SetLimits(float lowerDegrees, float upperDegrees);
    void SetLowerAngle(float degrees) { SetLimits(degrees, upper_); }
    void SetUpperAngle(float degrees) { SetLimits(lower_, degrees); }
    // Current angle and angular speed of the connected body relative to the owner.
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;

private:
    void ApplyLimits();
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
};

}  // namespace engine
