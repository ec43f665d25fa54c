/*
 * Declares a joint that holds one force limit and one torque limit, kept here so they outlast each
 * Box2D joint built from them.
 */
#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Resists relative motion up to a maximum force and torque.
class FrictionJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<FrictionJoint2D>& f);
    const char* TypeName() const override { return "FrictionJoint2D"; }
    float maxForce() const { return maxForce_; }
    // Zero is accepted; a refused value leaves the old limit.
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;

private:
    float maxForce_ = 1;
    float maxTorque_ = 1;
};

}  // namespace engine
