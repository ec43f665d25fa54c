#include "engine/physics/SpringJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SpringJoint2D::DescribeFields(FieldBuilder<SpringJoint2D>& f) {
    f.TypeName("SpringJoint2D");
    f.Inherit<Joint2D>();
    f.Property("autoConfigureDistance", &SpringJoint2D::autoConfigureDistance, &SpringJoint2D::SetAutoConfigureDistance);
    f.Property("distance", &SpringJoint2D::distance, &SpringJoint2D::SetDistance);
    f.Property("frequency", &SpringJoint2D::frequency, &SpringJoint2D::SetFrequency);
    f.Property("dampingRatio", &SpringJoint2D::dampingRatio, &SpringJoint2D::SetDampingRatio);
}
TW_REGISTER_COMPONENT(SpringJoint2D)


namespace {
constexpr float kMinLength = 0.005f;
}

void SpringJoint2D::SetAutoConfigureDistance(bool on) { autoDistance_ = on; }

void SpringJoint2D::SetDistance(float d) {
    if (Refuse("SetDistance", std::isfinite(d))) return;
    if (d < kMinLength) {
        Log::Warning("SpringJoint2D: distance below 0.005 clamped", gameObject());
        d = kMinLength;
    }
    distance_ = d;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        j->SetLength(d);
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

void SpringJoint2D::SetFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) {
        Log::Warning("SpringJoint2D.SetFrequency: must be finite and >= 0; refused", gameObject());
        return;
    }
    frequency_ = hz;
    OnMassChanged();
}

void SpringJoint2D::SetDampingRatio(float r) {
    if (!std::isfinite(r) || r < 0) {
        Log::Warning("SpringJoint2D.SetDampingRatio: must be finite and >= 0; refused", gameObject());
        return;
    }
    dampingRatio_ = r;
    OnMassChanged();
}

void SpringJoint2D::AutoConfigure(const Build& b) {
    if (!autoDistance_) return;
    Vec2 wa = WorldAnchorA();
    Vec2 wb = FromB2(b.b->GetWorldPoint(ToB2(LocalAnchorB(b))));
    distance_ = std::max(Vec2::Distance(wa, wb), kMinLength);
}

void SpringJoint2D::OnMassChanged() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    if (!j) return;
    float k = 0, c = 0;
    b2LinearStiffness(k, c, frequency_, dampingRatio_, j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(k);
    j->SetDamping(c);
}

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2DistanceJointDef d;
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.collideConnected = enableCollision();
    d.localAnchorA = ToB2(LocalAnchorA(b));
    d.localAnchorB = ToB2(LocalAnchorB(b));
    d.length = distance_;
    d.minLength = 0;
    d.maxLength = b2_maxFloat;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, b.a, b.b);
    return world.CreateJoint(&d);
}

}  // namespace engine
