#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Keeps the anchors at a distance: exactly (bars), or at most with maxDistanceOnly (rope).
class DistanceJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<DistanceJoint2D>& f);
    const char* TypeName() const override { return "DistanceJoint2D"; }
    // With auto distance on, the length is the anchor distance at creation.
    bool autoConfigureDistance() const { return autoDistance_; }
    void SetAutoConfigureDistance(bool on);
    float distance() const { return distance_; }
    // Clamped to at least 0.005 (with a log line).
    void SetDistance(float d);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;
    void AutoConfigure(const Build& b) override;

private:
    void ApplyLengths();
    bool autoDistance_ = true;
    float distance_ = 1;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine
