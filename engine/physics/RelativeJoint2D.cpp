/*
 * Keeps the settings of a Box2D motor joint in its own fields, in degrees, and copies them to the
 * live joint when there is one. A setter called without a joint only stores its value, which
 * CreateJoint reads later. AutoConfigure can replace both offsets from the current poses, so the
 * getters bring pending work up to date before they read.
 */
#include "engine/physics/RelativeJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void RelativeJoint2D::DescribeFields(FieldBuilder<RelativeJoint2D>& f) {
    f.TypeName("RelativeJoint2D");
    f.Inherit<Joint2D>();
    f.Property("autoConfigureOffset", &RelativeJoint2D::autoConfigureOffset, &RelativeJoint2D::SetAutoConfigureOffset);
    f.Property("linearOffset", &RelativeJoint2D::linearOffset, &RelativeJoint2D::SetLinearOffset);
    f.Property("angularOffset", &RelativeJoint2D::angularOffset, &RelativeJoint2D::SetAngularOffset);
    f.Property("maxForce", &RelativeJoint2D::maxForce, &RelativeJoint2D::SetMaxForce);
    f.Property("maxTorque", &RelativeJoint2D::maxTorque, &RelativeJoint2D::SetMaxTorque);
    f.Property("correctionScale", &RelativeJoint2D::correctionScale, &RelativeJoint2D::SetCorrectionScale);
}
TW_REGISTER_COMPONENT(RelativeJoint2D)


Vec2 RelativeJoint2D::linearOffset() const {
    SyncPending();
    return linearOffset_;
}

float RelativeJoint2D::angularOffset() const {
    SyncPending();
    return angularOffset_;
}

void RelativeJoint2D::SetLinearOffset(Vec2 o) {
    if (Refuse("SetLinearOffset", o.IsFinite())) o = KeepFinite(linearOffset_, o);
    // With auto offset on, this value lasts only until the next AutoConfigure overwrites it.
    linearOffset_ = o;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetLinearOffset(ToB2(o));
}

void RelativeJoint2D::SetAngularOffset(float degrees) {
    if (Refuse("SetAngularOffset", std::isfinite(degrees))) return;
    angularOffset_ = degrees;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetAngularOffset(degrees * kDeg2Rad);
}

void RelativeJoint2D::SetMaxForce(float f) {
    if (RefuseNegative("SetMaxForce", f)) return;
    maxForce_ = f;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetMaxForce(f);
}

void RelativeJoint2D::SetMaxTorque(float t) {
    if (RefuseNegative("SetMaxTorque", t)) return;
    maxTorque_ = t;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetMaxTorque(t);
}

void RelativeJoint2D::SetCorrectionScale(float c) {
    if (Refuse("SetCorrectionScale", std::isfinite(c))) return;
    if (c < 0 || c > 1) {
        Log::Warning("RelativeJoint2D: correction scale clamped to 0..1", gameObject());
        // Clamped before it is stored because b2MotorJoint asserts a factor within 0..1.
        c = std::clamp(c, 0.0f, 1.0f);
    }
    correction_ = c;
    if (auto* j = static_cast<b2MotorJoint*>(joint())) j->SetCorrectionFactor(c);
}

// Changes no offset by itself; the flag is read the next time AutoConfigure runs.
void RelativeJoint2D::SetAutoConfigureOffset(bool on) { autoOffset_ = on; }

void RelativeJoint2D::AutoConfigure(const Build& b) {
    if (!autoOffset_) return;
    // With a at (1, 0) turned by 90 degrees and b at (1, 2) turned by 120, the world difference
    // (0, 2) becomes (2, 0) in a's frame and the angular offset becomes 30.
    linearOffset_ = FromB2(b.a->GetLocalPoint(b.b->GetPosition()));
    angularOffset_ = (b.b->GetAngle() - b.a->GetAngle()) * kRad2Deg;
}

b2Joint* RelativeJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2MotorJointDef d;
    FillEnds(d, b);
    d.linearOffset = ToB2(linearOffset_);
    d.angularOffset = angularOffset_ * kDeg2Rad;
    d.maxForce = maxForce_;
    d.maxTorque = maxTorque_;
    d.correctionFactor = correction_;
    return world.CreateJoint(&d);
}

}  // namespace engine
