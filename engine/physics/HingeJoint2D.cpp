/*
 * Maps angle limits in degrees onto a Box2D revolute joint, which works in radians. The limits are
 * stored as given and sorted only when handed to Box2D, in ApplyLimits and CreateJoint alike.
 */
#include "engine/physics/HingeJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void HingeJoint2D::DescribeFields(FieldBuilder<HingeJoint2D>& f) {
    f.TypeName("HingeJoint2D");
    f.Inherit<Joint2D>();
    f.Property("useLimits", &HingeJoint2D::useLimits, &HingeJoint2D::SetUseLimits);
    f.Property("lowerAngle", &HingeJoint2D::lowerAngle, &HingeJoint2D::SetLowerAngle);
    f.Property("upperAngle", &HingeJoint2D::upperAngle, &HingeJoint2D::SetUpperAngle);
}
TW_REGISTER_COMPONENT(HingeJoint2D)


void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLimits();
}

void HingeJoint2D::SetLimits(float lower, float upper) {
    if (Refuse("SetLimits", std::isfinite(lower) && std::isfinite(upper))) return;
    // Not sorted here, because the limits can arrive one at a time. From 0 and 0, setting lower to
    // 30 and then upper to 60 gives 30 to 60; sorting in between would give 0 to 60.
    lower_ = lower;
    upper_ = upper;
    ApplyLimits();
}

void HingeJoint2D::ApplyLimits() {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    if (!j) return;
    j->EnableLimit(useLimits_);
    j->SetLimits(std::min(lower_, upper_) * kDeg2Rad, std::max(lower_, upper_) * kDeg2Rad);
    WakeEnds(j);
}

float HingeJoint2D::jointAngle() const {
    // A queued joint is built first, so the angle is real and not the 0 returned without a joint.
    SyncPending();
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
    auto* j = static_cast<b2RevoluteJoint*>(joint());
    return j ? j->GetJointSpeed() * kRad2Deg : 0;
}

b2Joint* HingeJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2RevoluteJointDef d;
    FillAnchoredEnds(d, b);
    d.referenceAngle = referenceAngle();
    d.enableLimit = useLimits_;
    d.lowerAngle = std::min(lower_, upper_) * kDeg2Rad;
    d.upperAngle = std::max(lower_, upper_) * kDeg2Rad;
    return world.CreateJoint(&d);
}

}  // namespace engine
