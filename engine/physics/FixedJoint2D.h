#pragma once
#include "engine/physics/Joint2D.h"

namespace engine {

template <typename T>
class FieldBuilder;

// Holds the two bodies in their relative pose at creation (a rigid weld).
class FixedJoint2D final : public Joint2D {
public:
    static void DescribeFields(FieldBuilder<FixedJoint2D>& f);
    const char* TypeName() const override { return "FixedJoint2D"; }

protected:
    b2Joint* CreateJoint(b2World& world, const Build& b) override;
};

}  // namespace engine
