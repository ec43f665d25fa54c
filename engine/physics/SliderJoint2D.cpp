/*
 * Keeps the slide axis and limits of a Box2D prismatic joint. Limit changes are pushed into the
 * live joint, while a new angle asks for the joint to be rebuilt, because Box2D fixes the axis at
 * creation. Without a joint the setters just store their values, and CreateJoint picks them up.
 */
#include "engine/physics/SliderJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SliderJoint2D::DescribeFields(FieldBuilder<SliderJoint2D>& f) {
    f.TypeName("SliderJoint2D");
    f.Inherit<Joint2D>();
    f.Property("angle", &SliderJoint2D::angle, &SliderJoint2D::SetAngle);
    f.Property("useLimits", &SliderJoint2D::useLimits, &SliderJoint2D::SetUseLimits);
    f.Property("lowerTranslation", &SliderJoint2D::lowerTranslation, &SliderJoint2D::SetLowerTranslation);
    f.Property("upperTranslation", &SliderJoint2D::upperTranslation, &SliderJoint2D::SetUpperTranslation);
}
TW_REGISTER_COMPONENT(SliderJoint2D)


void SliderJoint2D::SetAngle(float degrees) {
    if (Refuse("SetAngle", std::isfinite(degrees))) return;
    if (degrees == angle_) return;
    angle_ = degrees;
    MarkRecreate();
}

void SliderJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    ApplyLimits();
}

void SliderJoint2D::SetLimits(float lower, float upper) {
    if (Refuse("SetLimits", std::isfinite(lower) && std::isfinite(upper))) return;
    // Stored unsorted because the two limit properties are set one at a time. From 0 and 0,
    // setting lower to 5 acts as 0..5, and then upper to 8 gives 5..8; sorting here would lose the
    // 5 and end at 0..8.
    lower_ = lower;
    upper_ = upper;
    ApplyLimits();
}

void SliderJoint2D::ApplyLimits() {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    if (!j) return;
    j->EnableLimit(useLimits_);
    // Box2D asserts that lower does not exceed upper, so the pair is ordered here.
    j->SetLimits(std::min(lower_, upper_), std::max(lower_, upper_));
    WakeEnds(j);
}

float SliderJoint2D::jointTranslation() const {
    SyncPending();
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointTranslation() : 0;
}

float SliderJoint2D::jointSpeed() const {
    auto* j = static_cast<b2PrismaticJoint*>(joint());
    return j ? j->GetJointSpeed() : 0;
}

b2Joint* SliderJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2PrismaticJointDef d;
    FillAnchoredEnds(d, b);
    // The axis in the owner's frame, mirrored with it.
    Vec2 local = Vec2{1, 0}.Rotated(angle_);
    // TransformVector carries scale, so a mirrored owner flips the axis: angle 0 with x scale -1
    // slides along world -x. If the scale flattens the axis to zero, the next line falls back to
    // TransformDirection.
    Vec2 world2 = transform()->TransformVector(local).Normalized();
    if (world2.SqrLength() == 0) world2 = transform()->TransformDirection(local);
    b2Vec2 axis = b.a->GetLocalVector(ToB2(world2));
    // Written as a negated test so that a NaN length also ends up with the x axis.
    if (!(axis.LengthSquared() > 0)) axis.Set(1, 0);
    d.localAxisA = axis;
    d.referenceAngle = referenceAngle();
    d.enableLimit = useLimits_;
    d.lowerTranslation = std::min(lower_, upper_);
    d.upperTranslation = std::max(lower_, upper_);
    d.enableMotor = false;
    return world.CreateJoint(&d);
}

}  // namespace engine
