/*
 * Builds a Box2D weld joint from the anchors and reference angle kept by the base class; zero
 * stiffness and damping make it rigid instead of springy.
 */
#include "engine/physics/FixedJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void FixedJoint2D::DescribeFields(FieldBuilder<FixedJoint2D>& f) {
    f.TypeName("FixedJoint2D");
    f.Inherit<Joint2D>();
}
TW_REGISTER_COMPONENT(FixedJoint2D)


b2Joint* FixedJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2WeldJointDef d;
    FillAnchoredEnds(d, b);
    d.referenceAngle = referenceAngle();
    d.stiffness = 0;
    d.damping = 0;
    return world.CreateJoint(&d);
}

}  // namespace engine
