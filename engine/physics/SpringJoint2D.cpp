/*
 * Maps a rest distance, frequency and damping ratio onto a Box2D distance joint. Box2D wants
 * absolute stiffness and damping, which depend on the masses, so they are worked out at creation
 * and again in OnMassChanged.
 */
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

void SpringJoint2D::SetAutoConfigureDistance(bool on) { autoDistance_ = on; }

void SpringJoint2D::SetDistance(float d) {
    if (!AcceptLength("SetDistance", d)) return;
    distance_ = d;
    if (auto* j = static_cast<b2DistanceJoint*>(joint())) {
        j->SetLength(d);
        WakeEnds(j);
    }
}

void SpringJoint2D::SetFrequency(float hz) { SetSpringValue("SetFrequency", hz, frequency_); }

void SpringJoint2D::SetDampingRatio(float r) { SetSpringValue("SetDampingRatio", r, dampingRatio_); }

void SpringJoint2D::AutoConfigure(const Build& b) {
    // Overwrites a distance set by hand while the flag is on, so distance() then reports the
    // measured length.
    if (autoDistance_) distance_ = AnchorDistance(b);
}

// At a fixed frequency stiffness is proportional to the effective mass: if that doubles, stiffness
// must double too, or the spring would swing more slowly.
void SpringJoint2D::OnMassChanged() { ApplySpring(static_cast<b2DistanceJoint*>(joint()), frequency_, dampingRatio_); }

b2Joint* SpringJoint2D::CreateJoint(b2World& world, const Build& b) {
    b2DistanceJointDef d;
    FillAnchoredEnds(d, b);
    d.length = distance_;
    // The length range is left wide open so only the spring acts; equal minimum and maximum would
    // make a rigid rod.
    d.minLength = 0;
    d.maxLength = b2_maxFloat;
    b2LinearStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, b.a, b.b);
    return world.CreateJoint(&d);
}

}  // namespace engine
