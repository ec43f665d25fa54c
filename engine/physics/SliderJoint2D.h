#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Lets the connected body slide along an axis given as an angle in the owner's frame
// (90 = the owner's local up). No motor.
class SliderJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<SliderJoint2D>& f);
    const char* TypeName() const override { return "SliderJoint2D"; }
    float angle() const { return angle_; }
    void SetAngle(float degrees);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerTranslation() const { return lower_; }
    float upperTranslation() const { return upper_; }
    // Given in either order; the smaller value is the lower limit.
    void SetLimits(float lower, float upper);
    void SetLowerTranslation(float v) { SetLimits(v, upper_); }
    void SetUpperTranslation(float v) { SetLimits(lower_, v); }
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;

private:
    void ApplyLimits();
    float angle_ = 0;
    bool useLimits_ = false;
    float lower_ = 0, upper_ = 0;
};

}  // namespace engine
