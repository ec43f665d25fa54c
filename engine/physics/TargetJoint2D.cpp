/*
 * Pulls the owner's anchor towards a world point with a Box2D mouse joint. Target and force
 * changes reach the live joint at once, and CreateJoint applies the stored values to a new one.
 */
#include "engine/physics/TargetJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <cmath>
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void TargetJoint2D::DescribeFields(FieldBuilder<TargetJoint2D>& f) {
    f.TypeName("TargetJoint2D");
    f.Inherit<Joint2D>();
    f.Property("target", &TargetJoint2D::target, &TargetJoint2D::SetTarget);
    f.Property("maxForce", &TargetJoint2D::maxForce, &TargetJoint2D::SetMaxForce);
    f.Property("frequency", &TargetJoint2D::frequency, &TargetJoint2D::SetFrequency);
    f.Property("dampingRatio", &TargetJoint2D::dampingRatio, &TargetJoint2D::SetDampingRatio);
}
TW_REGISTER_COMPONENT(TargetJoint2D)


void TargetJoint2D::SetTarget(Vec2 p) {
    // Unlike in SetMaxForce, a refusal does not return: the result of KeepFinite is stored and
    // counts as a set target.
    if (Refuse("SetTarget", p.IsFinite())) p = KeepFinite(target_, p);
    target_ = p;
    targetSet_ = true;
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetTarget(ToB2(p));
}

void TargetJoint2D::SetMaxForce(float f) {
    if (RefuseNegative("SetMaxForce", f)) return;
    maxForce_ = f;
    if (auto* j = static_cast<b2MouseJoint*>(joint())) j->SetMaxForce(f);
}

void TargetJoint2D::SetFrequency(float hz) { SetSpringValue("SetFrequency", hz, frequency_); }

void TargetJoint2D::SetDampingRatio(float r) { SetSpringValue("SetDampingRatio", r, dampingRatio_); }

void TargetJoint2D::OnMassChanged() { ApplySpring(static_cast<b2MouseJoint*>(joint()), frequency_, dampingRatio_); }

b2Joint* TargetJoint2D::CreateJoint(b2World& world, const Build& b) {
    PhysicsWorld* w = PhysicsWorld::Get();
    b2MouseJointDef d;
    d.bodyA = w->worldBody();
    // A mouse joint moves its body B, so the owner goes there.
    d.bodyB = b.a;
    d.collideConnected = enableCollision();
    // Box2D fixes the owner-local anchor from the initial target.
    Vec2 anchorWorld = WorldAnchorA();
    // With the anchor at (1,0) and the target at (5,0), creating at (1,0) and moving the target
    // afterwards pulls the anchor across. Creating at (5,0) would grab the body at that point and
    // leave nothing to pull.
    d.target = ToB2(anchorWorld);
    d.maxForce = maxForce_;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, d.bodyA, d.bodyB);
    auto* j = static_cast<b2MouseJoint*>(world.CreateJoint(&d));
    // With no target set, the joint holds the anchor where it is now. targetSet_ stays false, so a
    // rebuild takes the anchor's position afresh.
    if (!targetSet_) target_ = anchorWorld;
    if (j) j->SetTarget(ToB2(target_));
    return j;
}

}  // namespace engine
