#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename T>
class FieldBuilder;

class PhysicsWorld;
class Rigidbody2D;

// Before each step: force (world axes) + the body's rotation applied to relativeForce, at the
// centre of mass, plus the torque, on the body of this object. Values stay until changed.
// The torque is in degree-based units, like the angles and angular speeds of the API.
class ConstantForce2D final : public Component {
public:
    static void DescribeFields(FieldBuilder<ConstantForce2D>& f);
    ~ConstantForce2D() override;
    const char* TypeName() const override { return "ConstantForce2D"; }
    Vec2 force() const { return force_; }
    void SetForce(Vec2 f);
    Vec2 relativeForce() const { return relativeForce_; }
    void SetRelativeForce(Vec2 f);
    float torque() const { return torque_; }
    void SetTorque(float t);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void Apply();
    Vec2 force_{};
    Vec2 relativeForce_{};
    float torque_ = 0;
    bool registered_ = false;
    // The body on this object, found once (looked up again only while there is none).
    Ref<Rigidbody2D> body_;
};

}  // namespace engine
