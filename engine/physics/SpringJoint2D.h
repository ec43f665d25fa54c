#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// A spring between the anchors; stiffness and damping follow from the frequency and damping
// ratio and the masses of both bodies (recomputed when either mass is set).
class SpringJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<SpringJoint2D>& f);
    const char* TypeName() const override { return "SpringJoint2D"; }
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float distance() const { return distance_; }
    void SetDistance(float d);
    float frequency() const { return frequency_; }
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float r);

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;
    void AutoConfigure(const Build& b) override;
    void OnMassChanged() override;

private:
    bool autoDistance_ = true;
    float distance_ = 1;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

}  // namespace engine
