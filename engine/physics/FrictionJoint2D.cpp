/*
 * Feeds a force limit and a torque limit to a Box2D friction joint. Each setter checks and stores
 * its value, then updates a running joint in place, so no rebuild is needed.
 */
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
    if (RefuseNegative("SetMaxForce", f)) return;
    maxForce_ = f;
    // With no running joint the stored limit simply waits for CreateJoint.
    if (auto* j = static_cast<b2FrictionJoint*>(joint())) j->SetMaxForce(f);
}

void FrictionJoint2D::SetMaxTorque(float t) {
    if (RefuseNegative("SetMaxTorque", t)) return;
    maxTorque_ = t;
    // As with the force, the anchors and accumulated joint state are left alone.
    if (auto* j = static_cast<b2FrictionJoint*>(joint())) j->SetMaxTorque(t);
}

b2Joint* FrictionJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2FrictionJointDef d;
    FillAnchoredEnds(d, b);
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    return world.CreateJoint(&d);
}

}  // namespace engine
