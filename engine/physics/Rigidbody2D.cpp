/*
 * Wraps one Box2D body: the component's fields hold the settings, and the body exists only between
 * OnEnabled and Teardown. While it exists, velocity and pose are read from it; without it, the
 * stored velocity and the object's transform stand in. Collider attachment and mass changes are
 * queued on the shared PhysicsWorld, so readers that depend on them call Sync first. ApplyMassNow
 * then works out mass, centre and inertia itself instead of leaving that to Box2D. Pose setters
 * write both the body and the transform so the two stay in agreement.
 */
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody2D::DescribeFields(FieldBuilder<Rigidbody2D>& f) {
    f.TypeName("Rigidbody2D");
    f.Property("bodyType", &Rigidbody2D::bodyType, &Rigidbody2D::SetBodyType);
    // The stored field, not the derived mass of an autoMass body.
    f.Property("mass", [](const Rigidbody2D& r) { return r.mass_; }, &Rigidbody2D::SetMass);
    f.Property("autoMass", &Rigidbody2D::autoMass, &Rigidbody2D::SetAutoMass);
    f.Property("gravityScale", &Rigidbody2D::gravityScale, &Rigidbody2D::SetGravityScale);
    f.Property("linearDrag", &Rigidbody2D::linearDrag, &Rigidbody2D::SetLinearDrag);
    f.Property("angularDrag", &Rigidbody2D::angularDrag, &Rigidbody2D::SetAngularDrag);
    f.Property("isBullet", &Rigidbody2D::isBullet, &Rigidbody2D::SetBullet);
}
TW_REGISTER_COMPONENT(Rigidbody2D)


namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

bool Usable(float v) { return UsableMagnitude(v); }
bool Usable(Vec2 v) { return UsableMagnitude(v.x) && UsableMagnitude(v.y); }

// Runs the queued work now instead of at the next step. Callers test body_ after this call, not
// just before it, so they act on the state the flush left behind.
void Sync() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Flush();
}

// Mass properties of one shape about the body origin, at the given density (doubles: a small
// fixture far from the origin must not cancel out to a negative inertia).
struct MassSum {
    double m = 0, mx = 0, my = 0, I = 0;
};

// Circles and polygons with a positive density count; other shape types add nothing.
void AddShapeMass(const b2Shape* s, double density, MassSum& sum) {
    if (density <= 0) return;
    if (s->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(s);
        double r = c->m_radius;
        double m = density * b2_pi * r * r;
        double px = c->m_p.x, py = c->m_p.y;
        sum.m += m;
        sum.mx += m * px;
        sum.my += m * py;
        // Disc inertia plus the shift to the body origin: radius 1 at (3, 0) with density 1 has
        // mass pi and adds pi * (0.5 + 9) = 9.5 pi.
        sum.I += m * (0.5 * r * r + px * px + py * py);
    } else if (s->GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(s);
        // The polygon is cut into a fan of triangles from its first vertex s. Measuring from s
        // keeps the products small when the shape lies far from the origin.
        double sx = p->m_vertices[0].x, sy = p->m_vertices[0].y;
        double area = 0, cx = 0, cy = 0, I = 0;
        for (int i = 0; i < p->m_count; ++i) {
            double e1x = p->m_vertices[i].x - sx, e1y = p->m_vertices[i].y - sy;
            int j = i + 1 < p->m_count ? i + 1 : 0;
            double e2x = p->m_vertices[j].x - sx, e2y = p->m_vertices[j].y - sy;
            // Twice the signed area of the triangle, positive for Box2D's counterclockwise order.
            // Edges that touch s give 0. A unit square gets D = 1 from its two other edges, so
            // area 1, centroid (0.5, 0.5) from s and I = 2/3.
            double D = e1x * e2y - e1y * e2x;
            double tri = 0.5 * D;
            area += tri;
            cx += tri * (e1x + e2x) / 3.0;
            cy += tri * (e1y + e2y) / 3.0;
            double intx2 = e1x * e1x + e2x * e1x + e2x * e2x;
            double inty2 = e1y * e1y + e2y * e1y + e2y * e2y;
            I += (0.25 / 3.0 * D) * (intx2 + inty2);
        }
        if (area <= 0) return;
        double m = density * area;
        cx /= area;
        cy /= area;
        // I about s; move to the centroid, then to the origin.
        double Ic = density * I - m * (cx * cx + cy * cy);
        // For the unit square at density 1, Ic is 2/3 - 0.5 = 1/6. Adding s turns the centroid
        // back into body coordinates.
        double ox = cx + sx, oy = cy + sy;
        sum.m += m;
        sum.mx += m * ox;
        sum.my += m * oy;
        sum.I += Ic + m * (ox * ox + oy * oy);
    }
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() { Teardown(); }

// Returns true when the value is bad. The flag may also cover the magnitude limit, not just
// finiteness. Callers then either give up or swap in usable components.
bool Rigidbody2D::WritesRefused(const char* what, bool finite) const {
    if (finite) return false;
    Log::Warning(std::string("Rigidbody2D.") + what + ": non-finite or out-of-range value refused", gameObject());
    return true;
}

// ------------------------------------------------------------------ lifecycle

void Rigidbody2D::OnEnabled() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // With no physics world the component lives on its stored fields alone; the body_ test keeps a
    // repeated call from creating a second body.
    if (!w || body_) return;
    Transform* t = transform();
    Vec3 p = t->position();
    float deg = PhysicsWorld::BodyAngleOf(*t);
    if (!p.IsFinite() || !std::isfinite(deg)) {
        Log::Warning("Rigidbody2D: the object's pose is not finite; the body starts at the origin", gameObject());
        p = {};
        deg = 0;
    }
    b2BodyDef d;
    d.type = ToB2(bodyType_);
    d.position.Set(p.x, p.y);
    d.angle = deg * kDeg2Rad;
    // velocity_ and angularVelocity_ hold what the setters or the last Teardown stored, so motion
    // survives a disable and re-enable.
    d.linearVelocity = engine::ToB2(velocity_);
    d.angularVelocity = angularVelocity_ * kDeg2Rad;
    d.linearDamping = linearDrag_;
    d.angularDamping = angularDrag_;
    d.gravityScale = gravityScale_;
    d.bullet = bullet_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = w->world().CreateBody(&d);
    w->AddBody(this);
    t->SetDrawAnchor(bodyType_ != RigidbodyType2D::Static);
    // Colliders on this object and below (down to the next body) now belong here.
    gameObject()->WalkPreOrder(false, [&](const GameObject& o) {
        PhysicsWorld::ObjectEntry* e = w->Entry(&o);
        if (!e) return true;
        if (&o != gameObject() && e->body && e->body->body_) return true;
        for (Collider2D* c : e->colliders) w->QueueAttach(c);
        return true;
    });
    // Queued even if no collider was found, because the body still needs mass_ and the fallback
    // inertia.
    w->QueueMass(this);
}

void Rigidbody2D::OnDisabled() { Teardown(); }

// Runs from both OnDisabled and the destructor; the second call finds body_ null and does nothing.
// If the world is already gone, its bodies went with it, so the pointer is only dropped.
void Rigidbody2D::Teardown() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !body_) {
        body_ = nullptr;
        return;
    }
    // Has to be read before DestroyBody; OnEnabled starts the next body with these values.
    velocity_ = FromB2(body_->GetLinearVelocity());
    angularVelocity_ = body_->GetAngularVelocity() * kRad2Deg;
    // Joints first (they come back when both ends are simulated again), then the colliders,
    // which move to the next body up once this one is gone.
    std::vector<Joint2D*> joints = joints_;
    // This loop and the one over colliders use copies, so a call that edits the member list cannot
    // invalidate the iteration.
    for (Joint2D* j : joints) j->OnBodyGone();
    std::vector<Collider2D*> cols = colliders_;
    for (Collider2D* c : cols) {
        c->DetachFixtures(Collider2D::Removal::Rebuild);
        if (c->isActiveAndEnabled()) w->QueueAttach(c);
    }
    {
        // Marks the removal as a rebuild, so contact ends raised by DestroyBody wait for the next
        // step. A pair that still touches then reports no exit and enter.
        PhysicsWorld::RemovalScope scope(*w, true);
        w->world().DestroyBody(body_);
    }
    body_ = nullptr;
    colliders_.clear();
    joints_.clear();
    w->RemoveBody(this);
    if (Transform* t = transform()) t->SetDrawAnchor(false);
}

// Sums the fixtures to get the centre and the inertia per unit of mass, then scales that by the
// final mass. With autoMass off each density counts as 1, so only the geometry matters. A centred
// 2 by 1 box with mass_ 6 gives sum.m = 2, inertia per mass 5/12 and ic = 2.5.
void Rigidbody2D::ApplyMassNow() {
    if (!body_) return;
    if (bodyType_ == RigidbodyType2D::Dynamic) {
        MassSum sum;
        for (Collider2D* c : colliders_) {
            double dens = autoMass_ ? c->density_ : 1.0;
            for (b2Fixture* f : c->fixtures_) AddShapeMass(f->GetShape(), dens, sum);
        }
        // Also the starting value for an autoMass body, which keeps it when its colliders have no
        // area or no density.
        double mass = mass_;
        double cx = 0, cy = 0, icPerMass = 1.0 / 6.0;  // no area: a unit square about the origin
        if (sum.m > 1e-12) {
            cx = sum.mx / sum.m;
            cy = sum.my / sum.m;
            icPerMass = std::max(sum.I / sum.m - (cx * cx + cy * cy), 1e-12);
            if (autoMass_) mass = sum.m;
        }
        // The negated comparison also catches NaN, which fails every ordinary comparison.
        if (!(mass > 1e-6) || !std::isfinite(mass)) mass = 1e-6;  // a tiny density still gives a sane body
        double ic = mass * icPerMass;
        b2MassData md;
        md.mass = static_cast<float>(mass);
        md.center.Set(static_cast<float>(cx), static_cast<float>(cy));
        // b2MassData wants inertia about the body origin, while ic is about the centre of mass.
        // With mass 3, centre (2, 0) and ic 1, the parallel part is 12 and md.I is 13.
        float parallel = md.mass * b2Dot(md.center, md.center);
        md.I = static_cast<float>(ic) + parallel;
        // Box2D subtracts the parallel part again in float: make sure something positive is left.
        for (int i = 0; i < 64 && !(md.I - md.mass * b2Dot(md.center, md.center) > 0); ++i)
            md.I = md.I * 1.0001f + 1e-6f;
        // If anything overflowed to a non-finite value, the body keeps the mass data it had.
        if (std::isfinite(md.I) && std::isfinite(md.center.x) && std::isfinite(md.center.y)) body_->SetMassData(&md);
        derivedMass_ = md.mass;
        inertia_ = static_cast<float>(ic);
    } else {
        // Box2D gives static and kinematic bodies no mass or inertia, so these are only the values
        // reported to callers.
        derivedMass_ = autoMass_ ? 0 : mass_;
        inertia_ = 0;
    }
    // Comes last so that joints see the new mass data.
    for (Joint2D* j : joints_) j->OnMassChanged();
}

// ------------------------------------------------------------------ properties

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !body_) return;
    {
        // Box2D drops the body's contacts; pairs that still touch after the next step go on.
        PhysicsWorld::RemovalScope scope(*w, true);
        body_->SetType(ToB2(type));
    }
    body_->SetAwake(true);
    transform()->SetDrawAnchor(type != RigidbodyType2D::Static);
    // b2Body::SetType recomputes mass from the fixture densities, so the component's own mass,
    // centre and inertia must be applied again afterwards.
    ApplyMassNow();
}

float Rigidbody2D::mass() const {
    if (!autoMass_) return mass_;
    // The derived mass is only as fresh as the last ApplyMassNow; colliders or mass work still in
    // the queue must be handled first. A fixed mass_ needs no flush.
    Sync();
    return derivedMass_;
}

void Rigidbody2D::SetMass(float m) {
    if (!std::isfinite(m) || m < 1e-6f || m > 1e12f) {
        Log::Warning("Rigidbody2D.SetMass: mass must be between 1e-6 and 1e12; refused", gameObject());
        return;
    }
    mass_ = m;
    if (body_) {
        body_->SetAwake(true);
        // Queued rather than applied here, so inertia follows at the next Flush.
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueMass(this);
    }
}

void Rigidbody2D::SetAutoMass(bool on) {
    if (on == autoMass_) return;
    autoMass_ = on;
    if (body_)
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueMass(this);
}

float Rigidbody2D::inertia() const {
    Sync();
    return body_ ? inertia_ : 0;
}

Vec2 Rigidbody2D::centerOfMass() const {
    Sync();
    return body_ ? FromB2(body_->GetLocalCenter()) : Vec2{};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    Sync();
    if (body_) return FromB2(body_->GetWorldCenter());
    Vec3 p = transform() ? transform()->position() : Vec3{};
    return {p.x, p.y};
}

void Rigidbody2D::SetGravityScale(float s) {
    if (WritesRefused("SetGravityScale", std::isfinite(s))) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // The step skips sleeping bodies, so without waking it a resting body would ignore the new
        // gravity.
        body_->SetAwake(true);
    }
}

// Negative drag is refused because Box2D multiplies speed by 1 / (1 + dt * drag): drag 1 at dt
// 0.02 leaves about 98 percent per step, while a negative value would speed the body up. No wake
// is needed, since drag does nothing to a body at rest.
void Rigidbody2D::SetLinearDrag(float d) {
    if (!std::isfinite(d) || d < 0) {
        Log::Warning("Rigidbody2D.SetLinearDrag: drag must be finite and >= 0; refused", gameObject());
        return;
    }
    linearDrag_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
    if (!std::isfinite(d) || d < 0) {
        Log::Warning("Rigidbody2D.SetAngularDrag: drag must be finite and >= 0; refused", gameObject());
        return;
    }
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetBullet(bool on) {
    if (on == bullet_) return;
    bullet_ = on;
    // Without a body only the flag is stored, and OnEnabled copies it into the body definition.
    // The world's list holds simulated bodies only.
    if (!body_) return;
    body_->SetBullet(on);
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->SetBulletListed(this, on);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Only the bad components are replaced: (NaN, 5) on a body moving at (2, 1) becomes (2, 5).
    if (WritesRefused("SetVelocity", Usable(v))) v = KeepUsable(velocity(), v);
    velocity_ = v;
    if (body_ && body_->GetType() != b2_staticBody) {
        body_->SetLinearVelocity(engine::ToB2(v));
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float w) {
    if (WritesRefused("SetAngularVelocity", Usable(w))) return;
    angularVelocity_ = w;
    if (body_ && body_->GetType() != b2_staticBody) {
        body_->SetAngularVelocity(w * kDeg2Rad);
        body_->SetAwake(true);
    }
}

Vec2 Rigidbody2D::position() const {
    Sync();
    if (body_) return FromB2(body_->GetPosition());
    Vec3 p = transform() ? transform()->position() : Vec3{};
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 p) {
    if (WritesRefused("SetPosition", p.IsFinite())) p = KeepFinite(position(), p);
    // Pending work goes first; a transform edit still waiting in the queue would otherwise be
    // handled after this write.
    Sync();
    if (!body_) {
        if (transform()) transform()->SetPosition(p);
        return;
    }
    body_->SetTransform(engine::ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Raises the counter that RefreshDraw compares, so the drawn pose is prepared again.
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->NotePoseWrite();
    // Under a mirrored ancestor the transform's rotation differs from the body angle, so the angle
    // is converted instead of being copied.
    transform()->SetWorldPoseFromPhysics(p, PhysicsWorld::RotationForBodyAngle(*transform(), body_->GetAngle() * kRad2Deg));
}

float Rigidbody2D::rotation() const {
    Sync();
    if (body_) return body_->GetAngle() * kRad2Deg;
    return transform() ? PhysicsWorld::BodyAngleOf(*transform()) : 0;
}

void Rigidbody2D::SetRotation(float deg) {
    if (WritesRefused("SetRotation", std::isfinite(deg))) return;
    Sync();
    if (!body_) {
        if (transform()) transform()->SetRotation(PhysicsWorld::RotationForBodyAngle(*transform(), deg));
        return;
    }
    // The angle is not wrapped: 720 degrees stays two full turns in the body.
    body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
    body_->SetAwake(true);
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->NotePoseWrite();
    transform()->SetWorldPoseFromPhysics(FromB2(body_->GetPosition()),
                                         PhysicsWorld::RotationForBodyAngle(*transform(), deg));
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (WritesRefused("AddForce", Usable(f))) return;
    // Without a body the force is dropped; nothing is kept for a later enable.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        // An impulse changes velocity at once by f / mass: (6, 0) on mass 3 adds 2 to the x speed.
        // A force is only accumulated and divided by mass during the step, which flushes first, so
        // that branch needs no Sync.
        Sync();  // an impulse needs the final mass
        if (body_) body_->ApplyLinearImpulseToCenter(engine::ToB2(f), true);
    } else {
        body_->ApplyForceToCenter(engine::ToB2(f), true);
    }
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    if (WritesRefused("AddForceAtPosition", Usable(f) && p.IsFinite())) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        Sync();
        if (body_) body_->ApplyLinearImpulse(engine::ToB2(f), engine::ToB2(p), true);
    } else {
        Sync();  // the lever arm is measured from the final centre of mass
        if (body_) body_->ApplyForce(engine::ToB2(f), engine::ToB2(p), true);
    }
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (WritesRefused("AddTorque", Usable(t))) return;
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        Sync();
        // Converting the torque keeps the units in degrees throughout: an impulse of 90 on inertia
        // 2 adds 45 degrees per second.
        if (body_) body_->ApplyAngularImpulse(t * kDeg2Rad, true);
    } else {
        body_->ApplyTorque(t * kDeg2Rad, true);
    }
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    // Box2D also zeroes the velocities and any accumulated force when a body is put to sleep, so
    // waking it does not resume its motion.
    if (body_) body_->SetAwake(false);
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    Sync();
    // Returned by value, so a caller may enable or disable colliders while looping over the
    // result.
    return colliders_;
}

}  // namespace engine
