/*
 * Pushes the Rigidbody2D on the same object with a steady force and torque. Enabling registers the
 * component with PhysicsWorld, which runs Apply before each step, and registered_ keeps adding and
 * removing paired across OnEnabled, OnDisabled and the destructor. The setters only store values,
 * which the next Apply picks up.
 */
#include "engine/physics/ConstantForce2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void ConstantForce2D::DescribeFields(FieldBuilder<ConstantForce2D>& f) {
    f.TypeName("ConstantForce2D");
    f.Property("force", &ConstantForce2D::force, &ConstantForce2D::SetForce);
    f.Property("relativeForce", &ConstantForce2D::relativeForce, &ConstantForce2D::SetRelativeForce);
    f.Property("torque", &ConstantForce2D::torque, &ConstantForce2D::SetTorque);
}
TW_REGISTER_COMPONENT(ConstantForce2D)


ConstantForce2D::~ConstantForce2D() {
    // Without this the world would keep a pointer to a destroyed component.
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveConstantForce(this);
}


void ConstantForce2D::SetForce(Vec2 f) {
    if (!UsableMagnitude(f.x) || !UsableMagnitude(f.y))
        Log::Warning("ConstantForce2D.SetForce: non-finite or out-of-range value refused", gameObject());
    force_ = KeepUsable(force_, f);
}

void ConstantForce2D::SetRelativeForce(Vec2 f) {
    if (!UsableMagnitude(f.x) || !UsableMagnitude(f.y))
        Log::Warning("ConstantForce2D.SetRelativeForce: non-finite or out-of-range value refused", gameObject());
    relativeForce_ = KeepUsable(relativeForce_, f);
}

void ConstantForce2D::SetTorque(float t) {
    if (!UsableMagnitude(t)) {
        Log::Warning("ConstantForce2D.SetTorque: non-finite value refused", gameObject());
        return;
    }
    torque_ = t;
}

void ConstantForce2D::OnEnabled() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || registered_) return;
    w->AddConstantForce(this);
    registered_ = true;
}

void ConstantForce2D::OnDisabled() {
    if (!registered_) return;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveConstantForce(this);
    registered_ = false;
}

void ConstantForce2D::Apply() {
    // The calls below pass true for wake, so applying zeros would keep an idle body from falling
    // asleep.
    if (force_ == Vec2{} && relativeForce_ == Vec2{} && torque_ == 0) return;
    Rigidbody2D* rb = body_.Get();
    if (!rb) {
        rb = GetComponent<Rigidbody2D>();
        if (!rb) return;
        body_ = rb;
    }
    if (!rb->body_) return;
    b2Body* b = rb->body_;
    // The transform's angle: a rotation written since the last step is pushed to the body
    // right after the forces.
    b2Rot q(PhysicsWorld::BodyAngleOf(*rb->transform()) * kDeg2Rad);
    // Only the relative part turns with the body: force (1, 0) plus relativeForce (2, 0) on a body
    // at 90 degrees gives (1, 2).
    b2Vec2 f = ToB2(force_) + b2Mul(q, ToB2(relativeForce_));
    b->ApplyForceToCenter(f, true);
    // Torques are in the same degree-based units as angles and angular speeds.
    if (torque_ != 0) b->ApplyTorque(torque_ * kDeg2Rad, true);
}

}  // namespace engine
