#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <typename T>
class FieldBuilder;

class PhysicsWorld;

// A conveyor: bodies touching this object's colliders that are flagged used-by-effector are
// driven along the object's world +x (after rotation and mirroring) at `speed`.
class SurfaceEffector2D final : public Component {
public:
    static void DescribeFields(FieldBuilder<SurfaceEffector2D>& f);
    ~SurfaceEffector2D() override;
    const char* TypeName() const override { return "SurfaceEffector2D"; }
    float speed() const { return speed_; }
    void SetSpeed(float s);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void Link(bool on);
    float speed_ = 0;
    Vec2 direction_{1, 0};  // world +x of the object, refreshed before each step
    bool registered_ = false;
};

}  // namespace engine
