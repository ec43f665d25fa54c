#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Pulls the owner's anchor (owner-local, fixed at creation) towards a world target set by the
// game, with a spring of the given frequency and damping ratio and a force limit. Works
// against the world body; the connected body is not used.
class TargetJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<TargetJoint2D>& f);
    const char* TypeName() const override { return "TargetJoint2D"; }
    Vec2 target() const { return target_; }
    void SetTarget(Vec2 worldPoint);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;
    void OnMassChanged() override;
    bool UsesConnectedAnchor() const override { return false; }
    bool RescalesWithEnds() const override { return false; }

private:
    Vec2 target_{};
    bool targetSet_ = false;
    float maxForce_ = 10000;
    float frequency_ = 5;
    float dampingRatio_ = 1;
};

}  // namespace engine
