/*
 * Keeps a collider's Box2D fixtures in step with its settings, its transform and the nearest body
 * above it. Geometry setters store the value, set shapeDirty_ and queue the collider with
 * PhysicsWorld; Resolve then picks the body, detaches the old fixtures and creates new ones from
 * BuildShapes. fixtures_, attached_ and hiddenBody_ record the result and have to change together.
 * Reads such as bounds flush the world first, because a queued Resolve may still replace the
 * fixtures they look at.
 */
#include "engine/physics/Collider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeList.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine {

void Collider2D::DescribeFields(FieldBuilder<Collider2D>& f) {
    f.TypeName("Collider2D");
    f.Property("offset", &Collider2D::offset, &Collider2D::SetOffset);
    f.Property("isTrigger", &Collider2D::isTrigger, &Collider2D::SetTrigger);
    f.Property("usedByEffector", &Collider2D::usedByEffector, &Collider2D::SetUsedByEffector);
    f.Property("density", &Collider2D::density, &Collider2D::SetDensity);
    f.Property("sharedMaterial", &Collider2D::sharedMaterial, &Collider2D::SetSharedMaterial);
}


namespace {
// The tolerance has an absolute and a relative part: values near 0 may differ by 1e-5, values near
// 1000 by about 0.01. NaN is close to nothing, so it forces a rebuild.
bool Close(float a, float b) { return std::fabs(a - b) <= 1e-5f + 1e-5f * std::max(std::fabs(a), std::fabs(b)); }
bool Close(const Affine2& x, const Affine2& y) {
    return Close(x.a, y.a) && Close(x.b, y.b) && Close(x.c, y.c) && Close(x.d, y.d) && Close(x.tx, y.tx) &&
           Close(x.ty, y.ty);
}
// One list shared by all colliders. Resolve clears it and reads it back after BuildShapes, so only
// one Resolve may be using it at a time.
ShapeList& Scratch() {
    static ShapeList list;
    return list;
}
}  // namespace

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() { Teardown(); }

bool Collider2D::Refuse(const char* what, bool finite) const {
    if (finite) return false;
    Log::Warning(std::string(TypeName()) + "." + what + ": non-finite value refused", gameObject());
    return true;
}

void Collider2D::SetOffset(Vec2 o) {
    if (Refuse("SetOffset", o.IsFinite())) o = KeepFinite(offset_, o);
    if (o == offset_) return;
    offset_ = o;
    MarkShapeChanged();
}

// Detaches with Remove so that EndPairsOf closes the pairs of the old kind. The Resolve queued at
// the end then creates fixtures with the new isSensor value.
void Collider2D::SetTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // Contacts end and trigger pairs start (or the other way round) from the next step.
    if (!fixtures_.empty()) DetachFixtures(Removal::Remove);
    MarkShapeChanged();
}

void Collider2D::SetUsedByEffector(bool on) { usedByEffector_ = on; }

// Density never reaches the fixtures, which are created with density 0, so no rebuild is needed: a
// body with autoMass just gets its mass queued. An unattached collider needs nothing here, since
// Resolve queues the mass when it attaches.
void Collider2D::SetDensity(float d) {
    if (!std::isfinite(d) || d < 0) {
        Log::Warning("Collider2D.SetDensity: density must be finite and >= 0; refused", gameObject());
        return;
    }
    if (d == density_) return;
    density_ = d;
    if (attached_ && attached_->autoMass()) {
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueMass(attached_);
    }
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) {
    material_ = std::move(m);
    ApplyMaterialToFixtures();
}

float Collider2D::friction() const { return material_ ? material_->friction() : PhysicsMaterial2D::kDefaultFriction; }
float Collider2D::bounciness() const {
    return material_ ? material_->bounciness() : PhysicsMaterial2D::kDefaultBounciness;
}

// Box2D mixes friction and restitution into a contact when the contact is created, so changing the
// fixture alone would leave touching pairs on the old values. The existing contacts are therefore
// reset too.
void Collider2D::ApplyMaterialToFixtures() {
    if (fixtures_.empty()) return;
    float f = friction(), r = bounciness();
    for (b2Fixture* fx : fixtures_) {
        fx->SetFriction(f);
        fx->SetRestitution(r);
        for (b2ContactEdge* ce = fx->GetBody()->GetContactList(); ce; ce = ce->next) {
            b2Contact* c = ce->contact;
            // The body's list holds the contacts of all its fixtures, including those of other
            // colliders.
            if (c->GetFixtureA() == fx || c->GetFixtureB() == fx) {
                c->ResetFriction();
                c->ResetRestitution();
            }
        }
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Flush();
    return attached_;
}

GameObject* Collider2D::bodyObject() const {
    Rigidbody2D* rb = attachedRigidbody();
    return rb ? rb->gameObject() : gameObject();
}

// Does not flush, unlike attachedRigidbody, so it gives the body chosen by the last Resolve.
b2Body* Collider2D::simBody() const { return attached_ ? attached_->body_ : hiddenBody_; }

// A disabled collider only keeps the flag; OnEnabled queues it later.
void Collider2D::MarkShapeChanged() {
    shapeDirty_ = true;
    if (isActiveAndEnabled())
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueAttach(this);
}

void Collider2D::OnEnabled() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return;
    layer_ = gameObject()->layer();
    effector_ = nullptr;
    // If several effectors are enabled, the last one listed wins.
    for (SurfaceEffector2D* e : GetComponents<SurfaceEffector2D>())
        if (e->isActiveAndEnabled()) effector_ = e;
    w->AddCollider(this);
    shapeDirty_ = true;
    w->QueueAttach(this);
}

void Collider2D::OnDisabled() { Teardown(); }

void Collider2D::Teardown() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // With no world left, the Box2D objects are treated as gone with it: the pointers are dropped
    // and nothing is destroyed through them.
    if (!w) {
        fixtures_.clear();
        hiddenBody_ = nullptr;
        attached_ = nullptr;
        return;
    }
    DetachFixtures(Removal::Remove);
    DestroyHiddenBody();
    w->RemoveCollider(this);
    effector_ = nullptr;
}

// Takes the collider off its body. Rebuild is for when new fixtures follow at once, so the logical
// pairs stay open; Remove ends them. In both cases attached_ is null afterwards, and the former
// body is queued for a new mass.
void Collider2D::DetachFixtures(Removal why) {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w) return;
    if (!fixtures_.empty()) {
        PhysicsWorld::RemovalScope scope(*w, why == Removal::Rebuild);
        // The list is emptied before anything is destroyed, because DestroyFixture makes Box2D
        // report the end of touching contacts, and a callback must not find pointers in fixtures_
        // that are being freed.
        std::vector<b2Fixture*> doomed;
        doomed.swap(fixtures_);
        for (b2Fixture* f : doomed) f->GetBody()->DestroyFixture(f);
    }
    if (attached_) {
        auto& list = attached_->colliders_;
        // The body holds a raw pointer to this collider, which would dangle if it stayed in the
        // list after the collider is destroyed.
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        w->QueueMass(attached_);
        attached_ = nullptr;
    }
    if (why == Removal::Remove) w->EndPairsOf(this);
}

void Collider2D::DestroyHiddenBody() {
    if (!hiddenBody_) return;
    PhysicsWorld* w = PhysicsWorld::Get();
    if (w) {
        // DestroyBody frees the body's fixtures as well, so fixtures_ has to let go of them first.
        // Checking the first is enough, since Resolve puts all fixtures of a collider on one body.
        if (!fixtures_.empty() && fixtures_[0]->GetBody() == hiddenBody_) DetachFixtures(Removal::Remove);
        PhysicsWorld::RemovalScope scope(*w, false);
        w->world().DestroyBody(hiddenBody_);
    }
    hiddenBody_ = nullptr;
}

// Expresses the collider's world matrix in the body's frame, which has a position and an angle but
// no scale, so scale remains in the columns and their lengths become axisScale. Example: with the
// frame at (5, 0) turned 90 degrees and a collider at (5, 2), unrotated and scaled (2, 1), t is
// (2, 0), col0 is (0, -2), its length 2 and axisX (0, -1). On failure ctx is left unfilled.
bool Collider2D::ComputeContext(const Transform& bodyFrame, ShapeContext& ctx, Affine2& rel) const {
    b2Transform f = PhysicsWorld::FrameOf(bodyFrame);
    const Affine2& w = transform()->localToWorld();
    // rel = frame^-1 * world: rotate the world matrix back by the frame's angle.
    float c = f.q.c, s = f.q.s;
    auto back = [&](float x, float y) { return Vec2{c * x + s * y, -s * x + c * y}; };
    Vec2 col0 = back(w.a, w.b);
    Vec2 col1 = back(w.c, w.d);
    Vec2 t = back(w.tx - f.p.x, w.ty - f.p.y);
    rel = Affine2{col0.x, col0.y, col1.x, col1.y, t.x, t.y};
    if (!std::isfinite(rel.a) || !std::isfinite(rel.b) || !std::isfinite(rel.c) || !std::isfinite(rel.d) ||
        !std::isfinite(rel.tx) || !std::isfinite(rel.ty))
        return false;
    ctx.toBody = rel;
    float l0 = col0.Length(), l1 = col1.Length();
    ctx.axisScale = {l0, l1};
    // Degenerate (zero) scales keep a usable direction from the relative rotation.
    float relDeg = PhysicsWorld::BodyAngleOf(*transform()) - PhysicsWorld::BodyAngleOf(bodyFrame);
    Vec2 fallback = Vec2{1, 0}.Rotated(relDeg);
    ctx.axisX = l0 > 1e-12f ? col0 / l0 : fallback;
    // A collapsed y axis is replaced by axisX turned 90 degrees, so (1, 0) gives (0, 1).
    ctx.axisY = l1 > 1e-12f ? col1 / l1 : Vec2{-ctx.axisX.y, ctx.axisX.x};
    return true;
}

// Safe to call when nothing changed: the comparison with builtRel_ below then keeps the fixtures,
// and contacts are not disturbed.
void Collider2D::Resolve() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !isActiveAndEnabled()) return;
    // Nearest live body on this object or an ancestor.
    Rigidbody2D* target = nullptr;
    for (GameObject* g = gameObject(); g && !target; g = g->parent()) {
        PhysicsWorld::ObjectEntry* e = w->Entry(g);
        // A body component that has no b2Body at the moment is passed over, and the search goes on
        // to the parent.
        if (e && e->body && e->body->body_) target = e->body;
    }
    // Without a body above, the collider's own transform is the frame. Moving or turning it then
    // leaves rel unchanged, so only the hidden body moves and the fixtures survive; a new scale
    // still rebuilds them.
    const Transform& frame = target ? *target->transform() : *transform();
    if (!target) {
        b2Transform xf = PhysicsWorld::FrameOf(*transform());
        // Checked before the pose reaches Box2D, whose CreateBody asserts that position and angle
        // are valid.
        if (!std::isfinite(xf.p.x) || !std::isfinite(xf.p.y) || !std::isfinite(xf.q.s) || !std::isfinite(xf.q.c)) {
            Log::Warning("Collider2D: the object's pose is not finite; the collider is left out", gameObject());
            DetachFixtures(Removal::Remove);
            DestroyHiddenBody();
            return;
        }
        float angle = PhysicsWorld::BodyAngleOf(*transform()) * kDeg2Rad;
        if (!hiddenBody_) {
            b2BodyDef d;
            d.type = b2_staticBody;
            d.position = xf.p;
            d.angle = angle;
            hiddenBody_ = w->world().CreateBody(&d);
        } else {
            b2Vec2 p = hiddenBody_->GetPosition();
            // SetTransform also updates the broad-phase proxies, so an identical pose is skipped.
            if (p.x != xf.p.x || p.y != xf.p.y || hiddenBody_->GetAngle() != angle) hiddenBody_->SetTransform(xf.p, angle);
        }
    }
    b2Body* body = target ? target->body_ : hiddenBody_;
    ShapeContext ctx;
    Affine2 rel;
    if (!ComputeContext(frame, ctx, rel)) {
        Log::Warning("Collider2D: the object's transform is not finite; the collider is left out", gameObject());
        DetachFixtures(Removal::Remove);
        return;
    }
    // Fixtures are kept only if every condition holds. The body comparison catches a target whose
    // b2Body was replaced, and a collider with no fixtures goes through the build again on each
    // call.
    if (target == attached_ && !shapeDirty_ && !fixtures_.empty() && fixtures_[0]->GetBody() == body &&
        Close(rel, builtRel_))
        return;

    // This has to come before DestroyHiddenBody, which would otherwise find the fixtures on the
    // hidden body and detach them with Remove, ending pairs that should outlast the move to a real
    // body.
    DetachFixtures(Removal::Rebuild);
    if (target) DestroyHiddenBody();

    ShapeList& shapes = Scratch();
    shapes.Clear();
    BuildShapes(ctx, shapes);
    b2FixtureDef fd;
    fd.density = 0;  // masses are set explicitly by the body
    fd.friction = friction();
    fd.restitution = bounciness();
    fd.isSensor = isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Box2D's own filter is not used (the layer matrix decides): the fixture carries its layer
    // there so the contact filter and the queries need not leave the fixture.
    fd.filter.categoryBits = static_cast<uint16>(layer_ & 31);
    fd.filter.maskBits = 0xFFFF;
    fd.filter.groupIndex = 0;
    // CreateFixture clones the shape it is given, so fd may point into the scratch list or at a
    // local chain.
    for (int i = 0; i < shapes.count(); ++i) {
        const ShapeList::Shape& s = shapes[i];
        b2Fixture* f = nullptr;
        if (s.kind == ShapeList::Kind::Circle) {
            fd.shape = &s.circle;
            f = body->CreateFixture(&fd);
        } else if (s.kind == ShapeList::Kind::Polygon) {
            fd.shape = &s.polygon;
            f = body->CreateFixture(&fd);
        } else {
            b2ChainShape chain;
            // A loop closes itself. An open chain takes two ghost vertices, prev and next, which
            // smooth collisions at its ends.
            if (s.loop) chain.CreateLoop(s.chain.data(), static_cast<int32>(s.chain.size()));
            else chain.CreateChain(s.chain.data(), static_cast<int32>(s.chain.size()), s.prev, s.next);
            fd.shape = &chain;
            f = body->CreateFixture(&fd);
        }
        if (f) fixtures_.push_back(f);
    }
    attached_ = target;
    if (target) {
        // DetachFixtures already took this collider off its former body's list, so the push cannot
        // add it twice.
        target->colliders_.push_back(this);
        w->QueueMass(target);
    }
    builtRel_ = rel;
    shapeDirty_ = false;
}

// ------------------------------------------------------------------ geometry reads

Bounds Collider2D::bounds() const {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (w) w->Flush();
    Bounds out;
    // The first point seeds the box, so that the default value of Bounds does not become part of
    // the result.
    bool any = false;
    auto add = [&](b2Vec2 p) {
        Vec2 v = FromB2(p);
        if (!any) {
            out.min = out.max = v;
            any = true;
        } else {
            out.Encapsulate(v);
        }
    };
    for (b2Fixture* f : fixtures_) {
        const b2Transform& xf = f->GetBody()->GetTransform();
        const b2Shape* s = f->GetShape();
        switch (s->GetType()) {
            case b2Shape::e_circle: {
                auto* c = static_cast<const b2CircleShape*>(s);
                b2Vec2 p = b2Mul(xf, c->m_p);
                // Two opposite corners are enough: centre (1, 2) with radius 0.5 adds (0.5, 1.5)
                // and (1.5, 2.5).
                add(p - b2Vec2(c->m_radius, c->m_radius));
                add(p + b2Vec2(c->m_radius, c->m_radius));
                break;
            }
            case b2Shape::e_polygon: {
                auto* p = static_cast<const b2PolygonShape*>(s);
                // Only the vertices count, without Box2D's polygon skin, so the box is slightly
                // tighter than the fixture's own AABB.
                for (int i = 0; i < p->m_count; ++i) add(b2Mul(xf, p->m_vertices[i]));
                break;
            }
            case b2Shape::e_chain: {
                auto* c = static_cast<const b2ChainShape*>(s);
                for (int i = 0; i < c->m_count; ++i) add(b2Mul(xf, c->m_vertices[i]));
                break;
            }
            default: break;
        }
    }
    if (!any) {
        Vec3 p = transform() ? transform()->position() : Vec3{};
        out.min = out.max = Vec2{p.x, p.y};
    }
    return out;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (!p.IsFinite()) return false;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Flush();
    // Box2D chains have no interior, so a collider made only of chains contains no point.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Flush();
    if (!p.IsFinite() || fixtures_.empty()) return p;
    b2Vec2 q = ToB2(p);
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(q)) return p;
    float best = -1;
    Vec2 bestPoint = p;
    b2DistanceProxy point;
    // The proxy stores the address of q instead of a copy, so q must outlive the loops below.
    point.Set(&q, 1, 0.0f);
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        // A chain has one child per edge; circles and polygons have a single child.
        for (int child = 0; child < s->GetChildCount(); ++child) {
            b2DistanceInput in;
            in.proxyA = point;
            in.proxyB.Set(s, child);
            // Measure to the outline itself, not to the polygon skin.
            if (s->GetType() != b2Shape::e_circle) in.proxyB.m_radius = 0;
            in.transformA.SetIdentity();
            in.transformB = f->GetBody()->GetTransform();
            // Radii must count, or the nearest point of a circle would be its centre instead of
            // its rim.
            in.useRadii = true;
            b2SimplexCache cache;
            // A count of zero tells b2Distance that the cache holds nothing from an earlier call.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (best < 0 || out.distance < best) {
                best = out.distance;
                bestPoint = FromB2(out.pointB);
            }
        }
    }
    return bestPoint;
}

}  // namespace engine
