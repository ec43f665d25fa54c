/*
 * Keeps a stored length and a rope flag in step with a Box2D distance joint. The setters store the
 * value and then push it to a running joint, while CreateJoint reads the same fields, so a value
 * set earlier still counts.
 */
#include "engine/physics/DistanceJoint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

void DistanceJoint2D::DescribeFields(FieldBuilder<DistanceJoint2D>& f) {
    f.TypeName("DistanceJoint2D");
    f.Inherit<Joint2D>();
    f.Property("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance, &DistanceJoint2D::SetAutoConfigureDistance);
    f.Property("distance", &DistanceJoint2D::distance, &DistanceJoint2D::SetDistance);
    f.Property("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly, &DistanceJoint2D::SetMaxDistanceOnly);
}
TW_REGISTER_COMPONENT(DistanceJoint2D)

void DistanceJoint2D::SetAutoConfigureDistance(bool on) { autoDistance_ = on; }

void DistanceJoint2D::SetDistance(float d) {
    if (!AcceptLength("SetDistance", d)) return;
    distance_ = d;
    ApplyLengths();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    ApplyLengths();
}

void DistanceJoint2D::ApplyLengths() {
    auto* j = static_cast<b2DistanceJoint*>(joint());
    if (!j) return;
    // The order matters because Box2D keeps max at or above min. Shortening a bar from 5 to 2 with
    // min still 5 would leave max at 5.
    j->SetMinLength(0);  // clamps to the slop, below any max
    j->SetMaxLength(distance_);
    j->SetLength(distance_);
    j->SetMinLength(maxDistanceOnly_ ? 0 : distance_);
    WakeEnds(j);
}

// Runs before CreateJoint, and only on a configuring build, so a plain rebuild keeps the stored
// length.
void DistanceJoint2D::AutoConfigure(const Build& b) {
    if (autoDistance_) distance_ = AnchorDistance(b);
}

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2DistanceJointDef d;
    FillAnchoredEnds(d, b);
    d.length = distance_;
    d.minLength = maxDistanceOnly_ ? 0 : distance_;
    d.maxLength = distance_;
    // Zero stiffness means no spring, so the length limits alone act.
    d.stiffness = 0;
    d.damping = 0;
    return world.CreateJoint(&d);
}

}  // namespace engine
