#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Drives the connected body towards an offset from the owner: the linear offset is the
// connected body's origin in the owner's frame, the angular offset its angle relative to the
// owner (degrees).
class RelativeJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<RelativeJoint2D>& f);
    const char* TypeName() const override { return "RelativeJoint2D"; }
    Vec2 linearOffset() const;
    void SetLinearOffset(Vec2 o);
    float angularOffset() const;
    void SetAngularOffset(float degrees);
    float maxForce() const { return maxForce_; }
    void SetMaxForce(float f);
    float maxTorque() const { return maxTorque_; }
    void SetMaxTorque(float t);
    // 0..1 (values outside are clamped with a log line).
    float correctionScale() const { return correction_; }
    void SetCorrectionScale(float c);
    // With auto offset on, the offsets are taken from the pose at creation or re-enable.
    bool autoConfigureOffset() const { return autoOffset_; }
    void SetAutoConfigureOffset(bool on);

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;
    void AutoConfigure(const Build& b) override;
    bool UsesConnectedAnchor() const override { return false; }
    bool RescalesWithEnds() const override { return false; }

private:
    Vec2 linearOffset_{};
    float angularOffset_ = 0;
    float maxForce_ = 10000;
    float maxTorque_ = 10000;
    float correction_ = 0.3f;
    bool autoOffset_ = true;
};

}  // namespace engine
