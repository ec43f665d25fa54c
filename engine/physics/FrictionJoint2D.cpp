#include "engine/physics/FrictionJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <cmath>
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FrictionJoint2D::DescribeFields(FieldBuilder<FrictionJoint2D>& f) {
    f.TypeName("FrictionJoint2D");
    f.Inherit<Joint2D>();
    f.Property("maxForce", &FrictionJoint2D::maxForce, &FrictionJoint2D::SetMaxForce);
    f.Property("maxTorque", &FrictionJoint2D::maxTorque, &FrictionJoint2D::SetMaxTorque);
}
TW_REGISTER_COMPONENT(FrictionJoint2D)


void FrictionJoint2D::SetMaxForce(float f) {
    if (!std::isfinite(f) || f < 0) {
        Log::Warning("FrictionJoint2D.SetMaxForce: must be finite and >= 0; refused", gameObject());
        return;
    }
    maxForce_ = f;
    if (auto* j = static_cast<b2FrictionJoint*>(joint())) j->SetMaxForce(f);
}

void FrictionJoint2D::SetMaxTorque(float t) {
    if (!std::isfinite(t) || t < 0) {
        Log::Warning("FrictionJoint2D.SetMaxTorque: must be finite and >= 0; refused", gameObject());
        return;
    }
    maxTorque_ = t;
    if (auto* j = static_cast<b2FrictionJoint*>(joint())) j->SetMaxTorque(t);
}

b2Joint* FrictionJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2FrictionJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.collideConnected = enableCollision();
    d.localAnchorA = ToB2(LocalAnchorA(b));
    d.localAnchorB = ToB2(LocalAnchorB(b));
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    return world.CreateJoint(&d);
}

}  // namespace engine
