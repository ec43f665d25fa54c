/*
 * Runs a Box2D world for the engine's bodies, colliders and joints and turns its contacts into
 * component callbacks. Changes made between steps are queued; Flush works the queues off in a
 * fixed order, and FixedStep calls it before Box2D steps, then writes poses back, checks joint
 * breaks and dispatches events. The contact callbacks merge fixture contacts into one pair per two
 * colliders and append events, which Dispatch delivers once the step is over. For drawing,
 * PrepareDraw blends between the poses recorded before and after the step.
 */
#include "engine/physics/PhysicsWorld.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"

namespace engine {

namespace {
// Gives null once the object is gone. The casts are unchecked, so T has to be the type that was
// put into the queue.
template <typename T>
T* As(const WeakRef& w) {
    Object* o = w.Get();
    return o ? static_cast<T*>(static_cast<Component*>(o)) : nullptr;
}

// Removes the first match and keeps the order of the rest; a value that is not in the list is
// ignored.
template <typename T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
}  // namespace

// ------------------------------------------------------------------ lifetime

std::array<uint32_t, 32>& PhysicsWorld::Matrix() {
    // Bit b of row a tells whether layers a and b collide. With all bits set, every layer starts
    // out colliding with every other. The table is static, so it outlives any one world.
    static std::array<uint32_t, 32> m = [] {
        std::array<uint32_t, 32> a;
        a.fill(0xFFFFFFFFu);
        return a;
    }();
    return m;
}

void PhysicsWorld::Create() {
    Destroy();
    instance_ = new PhysicsWorld();
}

// The instance pointer turns null only after the destructor has run. Deleting null does nothing,
// so a second call is harmless and Create can start with one.
void PhysicsWorld::Destroy() {
    delete instance_;
    instance_ = nullptr;
}

PhysicsWorld::PhysicsWorld() {
    world_ = std::make_unique<b2World>(ToB2(GravitySetting()));
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetDestructionListener(this);
    // Discrete unless a flagged body needs the continuous pass (decided each step).
    world_->SetContinuousPhysics(false);
    b2BodyDef d;
    d.type = b2_staticBody;
    worldBody_ = world_->CreateBody(&d);
    pairs_.reserve(1024);
    events_.reserve(64);
    dispatching_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally every component has left already (the scene is cleared first); anything still
    // registered forgets its Box2D state so nothing dangles.
    for (auto& [obj, e] : objects_) {
        (void)obj;
        // Components can outlive the world, so their pointers into it are cleared here while the
        // registry still lists them.
        if (e.body) {
            e.body->body_ = nullptr;
            e.body->colliders_.clear();
            e.body->joints_.clear();
        }
        for (Collider2D* c : e.colliders) {
            c->fixtures_.clear();
            c->hiddenBody_ = nullptr;
            c->attached_ = nullptr;
            c->queuedAttach_ = false;
        }
        for (Joint2D* j : e.joints) {
            j->joint_ = nullptr;
            j->bodyA_ = j->bodyB_ = nullptr;
        }
    }
    for (ConstantForce2D* f : forces_) f->registered_ = false;
    for (SurfaceEffector2D* s : effectors_) s->registered_ = false;
    // The listeners come off before the b2World goes, so its teardown has no way to call back into
    // this object while it is being destroyed.
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
    world_.reset();
    Transform::BeginDrawShifts();
}

// b2World copies the value when it is constructed, so writing to this reference alone does not
// change a world that already exists.
Vec2& PhysicsWorld::GravitySetting() {
    static Vec2 g{0, -9.81f};
    return g;
}

namespace {
// -1 when the object's world matrix mirrors (its own scale included), else +1.
float MirrorSign(const Transform& t) { return t.localToWorld().Determinant() < 0 ? -1.0f : 1.0f; }
}  // namespace

// Adds up the local rotations along the parent chain, turning the sign of those below a mirrored
// parent, because Box2D bodies cannot be mirrored. Example: a mirrored root at 30 with a child
// whose raw rotation is 50 has local 20, and the result is 30 - 20 = 10. Without mirroring the sum
// is just the raw world rotation.
float PhysicsWorld::BodyAngleOf(const Transform& t) {
    const Transform* par = t.parent();
    if (!par) return t.WorldRotationRaw();
    float local = t.WorldRotationRaw() - par->WorldRotationRaw();
    return BodyAngleOf(*par) + MirrorSign(*par) * local;
}

// Inverse of BodyAngleOf, used when poses are written back. With the numbers above, body angle 10
// gives 30 - (10 - 30) = 50 again. It reads the parent's current rotation, so the parent has to be
// up to date first.
float PhysicsWorld::RotationForBodyAngle(const Transform& t, float bodyDegrees) {
    const Transform* par = t.parent();
    if (!par) return bodyDegrees;
    return par->WorldRotationRaw() + MirrorSign(*par) * (bodyDegrees - BodyAngleOf(*par));
}

// Position x and y and the mirror-corrected angle in radians; z and scale have no place in a
// b2Transform.
b2Transform PhysicsWorld::FrameOf(const Transform& t) {
    Vec3 p = t.position();
    float a = BodyAngleOf(t) * kDeg2Rad;
    b2Transform xf;
    xf.p.Set(p.x, p.y);
    xf.q.Set(a);
    return xf;
}

// ------------------------------------------------------------------ registry

PhysicsWorld::ObjectEntry* PhysicsWorld::Entry(const GameObject* g) {
    auto it = objects_.find(g);
    return it == objects_.end() ? nullptr : &it->second;
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    objects_[rb->gameObject()].body = rb;
    bodies_.push_back(rb);
    if (rb->bullet_) bullets_.push_back(rb);
    orderDirty_ = true;
    // Joints waiting for a body get another chance.
    if (!waitingJoints_.empty()) {
        // QueueJoint appends to jointQueue_ and not to this list, so clearing it after the loop
        // loses nothing. A joint that still has to wait is put back by Flush.
        for (auto& w : waitingJoints_)
            if (Joint2D* j = As<Joint2D>(w)) QueueJoint(j);
        waitingJoints_.clear();
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    auto it = objects_.find(rb->gameObject());
    // The entry is cleared only if it still names this body; one registered for the same object in
    // the meantime stays.
    if (it != objects_.end() && it->second.body == rb) {
        it->second.body = nullptr;
        // Empty entries are dropped so that objects_.empty() keeps working as the early way out in
        // MarkTransformDirty and OnParentChanged.
        if (it->second.Empty()) objects_.erase(it);
    }
    EraseValue(bodies_, rb);
    if (rb->bullet_) EraseValue(bullets_, rb);
    // moving_ holds raw pointers that PrepareDraw follows between steps, so a removed body has to
    // leave it at once and not at the next WriteBack.
    EraseValue(moving_, rb);
    orderDirty_ = true;
}

// Erasing first means that switching a listed body on again does not list it twice.
void PhysicsWorld::SetBulletListed(Rigidbody2D* rb, bool on) {
    EraseValue(bullets_, rb);
    if (on) bullets_.push_back(rb);
}

void PhysicsWorld::AddCollider(Collider2D* c) { objects_[c->gameObject()].colliders.push_back(c); }

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    auto it = objects_.find(c->gameObject());
    if (it == objects_.end()) return;
    EraseValue(it->second.colliders, c);
    if (it->second.Empty()) objects_.erase(it);
}

void PhysicsWorld::AddJoint(Joint2D* j) { objects_[j->gameObject()].joints.push_back(j); }

void PhysicsWorld::RemoveJoint(Joint2D* j) {
    auto it = objects_.find(j->gameObject());
    if (it != objects_.end()) {
        EraseValue(it->second.joints, j);
        if (it->second.Empty()) objects_.erase(it);
    }
    // Done even when the object has no entry, because CheckBreaks follows the raw pointers in
    // breakables_.
    SetBreakable(j, false);
}

void PhysicsWorld::AddConstantForce(ConstantForce2D* f) { forces_.push_back(f); }
void PhysicsWorld::RemoveConstantForce(ConstantForce2D* f) { EraseValue(forces_, f); }
void PhysicsWorld::AddEffector(SurfaceEffector2D* e) { effectors_.push_back(e); }
void PhysicsWorld::RemoveEffector(SurfaceEffector2D* e) { EraseValue(effectors_, e); }

void PhysicsWorld::SetBreakable(Joint2D* j, bool on) {
    auto it = std::find(breakables_.begin(), breakables_.end(), j);
    if (on && it == breakables_.end()) breakables_.push_back(j);
    if (!on && it != breakables_.end()) breakables_.erase(it);
}

// Depth and nearest parent body both depend on the hierarchy, so the body order is stale now. The
// raised write count makes PrepareDraw compare poses again, and the colliders below the object are
// queued to be resolved anew, since the body they belong to may have changed.
void PhysicsWorld::OnParentChanged(GameObject& g) {
    orderDirty_ = true;
    ++poseWrites_;
    if (objects_.empty()) return;
    g.WalkPreOrder(false, [&](const GameObject& o) {
        if (ObjectEntry* e = Entry(&o))
            for (Collider2D* c : e->colliders) QueueAttach(c);
        return true;
    });
}

void PhysicsWorld::OnLayerChanged(GameObject& g) {
    ObjectEntry* e = Entry(&g);
    if (!e) return;
    for (Collider2D* c : e->colliders) {
        c->layer_ = g.layer();
        for (b2Fixture* f : c->fixtures_) {
            b2Filter fd = f->GetFilterData();
            // The category holds the layer's number and not a one-bit mask: layer 5 is stored as
            // 5. That works because this class is the world's contact filter and ShouldCollide
            // looks the numbers up in the matrix, so Box2D's own category and mask test is not
            // used.
            fd.categoryBits = static_cast<uint16>(c->layer_ & 31);
            f->SetFilterData(fd);  // refilters the fixture's contacts
        }
    }
}

// Meant to run after the matrix entry for a and b has changed: Refilter makes Box2D ask
// ShouldCollide again for contacts that already exist, which it would otherwise keep.
void PhysicsWorld::RefilterLayers(int a, int b) {
    for (auto& [obj, e] : objects_) {
        (void)obj;
        for (Collider2D* c : e.colliders)
            if (c->layer_ == a || c->layer_ == b)
                for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
}

// ------------------------------------------------------------------ pending work

void PhysicsWorld::QueueAttach(Collider2D* c) {
    // The flag allows one queue entry per collider. The queue holds weak references, so a collider
    // destroyed before the next Flush is simply skipped there.
    if (c->queuedAttach_) return;
    c->queuedAttach_ = true;
    attachQueue_.emplace_back(c);
    pending_ = true;
}

void PhysicsWorld::QueueJoint(Joint2D* j) {
    if (j->queued_) return;
    j->queued_ = true;
    jointQueue_.emplace_back(j);
    pending_ = true;
}

void PhysicsWorld::QueueMass(Rigidbody2D* rb) {
    if (rb->massDirty_) return;
    rb->massDirty_ = true;
    massQueue_.emplace_back(rb);
    pending_ = true;
}

void PhysicsWorld::MarkTransformDirty(GameObject& g) {
    // Counted before the early returns, because PrepareDraw compares this number to learn whether
    // any pose was written, even by an object that is already queued.
    ++poseWrites_;
    if (objects_.empty()) return;
    // Index in the upper half, generation in the lower: index 3 with generation 2 gives
    // 0x0000000300000002. An object that reuses an index under another generation therefore gets
    // its own key and is not taken for a duplicate.
    uint64_t key = (static_cast<uint64_t>(g.handleIndex()) << 32) | g.handleGeneration();
    if (!dirtySet_.insert(key).second) return;
    dirtyObjects_.emplace_back(&g);
    pending_ = true;
}

void PhysicsWorld::Flush() {
    // A call made from inside Resolve or TryCreate returns here; what it queued has set pending_
    // again, and the running loop picks it up in its next round.
    if (flushing_ || !pending_) return;
    flushing_ = true;
    // Work can queue more work, hence the rounds. The limit stops two items that keep queueing
    // each other from hanging the step; whatever is left keeps pending_ set and waits for the next
    // Flush.
    for (int round = 0; round < 8 && pending_; ++round) {
        // Cleared before the queues are read, so that anything added while they are processed
        // shows up as pending.
        pending_ = false;
        // Colliders that were enabled, reparented or resized.
        scratch_.swap(attachQueue_);
        // After the swap the loop runs over scratch_, so Resolve may append to attachQueue_
        // without disturbing it. The other queues use the same scheme.
        for (auto& w : scratch_)
            if (Collider2D* c = As<Collider2D>(w)) {
                // Cleared before Resolve, so that a request made inside it is queued for the next
                // round and not swallowed by the flag.
                c->queuedAttach_ = false;
                c->Resolve();
            }
        scratch_.clear();
        // Transforms written by game code: teleport bodies, rebuild moved or rescaled colliders.
        dirtySet_.clear();
        // dirtySet_ is already empty here, so an object written again during the loop is accepted
        // for the next round.
        scratch_.swap(dirtyObjects_);
        for (auto& w : scratch_)
            if (Object* o = w.Get()) ProcessDirty(*static_cast<GameObject*>(o));
        scratch_.clear();
        // Mass after every fixture change; joints last (springs read the masses).
        scratch_.swap(massQueue_);
        for (auto& w : scratch_)
            if (Rigidbody2D* rb = As<Rigidbody2D>(w)) {
                rb->massDirty_ = false;
                rb->ApplyMassNow();
            }
        scratch_.clear();
        scratch_.swap(jointQueue_);
        for (auto& w : scratch_)
            if (Joint2D* j = As<Joint2D>(w)) {
                j->queued_ = false;
                // A waiting joint is parked until AddBody registers another body and queues it
                // again; no later Flush retries it by itself.
                if (j->TryCreate() == Joint2D::CreateResult::Wait) waitingJoints_.push_back(w);
            }
        scratch_.clear();
    }
    flushing_ = false;
}

// Applies a written transform to the object and everything below it, as children move with their
// parent. In the pre-order walk a body is placed before the colliders on its object are resolved,
// so those see the new body pose.
void PhysicsWorld::ProcessDirty(GameObject& g) {
    // Collected during the walk and recreated after it, so that no joint list can change while the
    // loops run over it.
    std::vector<Joint2D*> rescale;
    g.WalkPreOrder(false, [&](const GameObject& o) {
        ObjectEntry* e = Entry(&o);
        if (!e) return true;
        if (Rigidbody2D* rb = e->body; rb && rb->body_) {
            b2Transform xf = FrameOf(*rb->transform());
            // A pose with NaN or infinity never reaches Box2D; the body stays where it was.
            if (std::isfinite(xf.p.x) && std::isfinite(xf.p.y)) {
                b2Body* b = rb->body_;
                float cur = b->GetAngle() * kRad2Deg;
                float want = BodyAngleOf(*rb->transform());
                // Box2D angles count whole turns, so the nearest equivalent angle is used: with
                // cur 370 and want 15 the delta is 5 and the new angle 375. Setting 15 would look
                // like a full turn back to a joint limit. Differences below 1e-4 degrees count as
                // rounding and leave the angle alone.
                float delta = Mathf::DeltaAngle(cur, want);
                float angle = std::fabs(delta) < 1e-4f ? cur : cur + delta;
                if (std::isfinite(angle)) {
                    b->SetTransform(xf.p, angle * kDeg2Rad);
                    // SetTransform does not wake a sleeping body, which would then ignore its new
                    // surroundings.
                    b->SetAwake(true);
                }
            }
            for (Joint2D* j : rb->joints_)
                if (j->ScaleChanged()) rescale.push_back(j);
        }
        // The size is read again on each turn, so a Resolve that alters the list leaves no invalid
        // iterator.
        for (size_t i = 0; i < e->colliders.size(); ++i) e->colliders[i]->Resolve();
        for (Joint2D* j : e->joints)
            if (j->ScaleChanged()) rescale.push_back(j);
        return true;
    });
    for (Joint2D* j : rescale) j->MarkRecreate();
}

// Orders bodies by depth so that WriteBack meets parents before their children. Depth counts all
// ancestors, while parentBody_ is the nearest one with a live Box2D body: a body two levels below
// another, with a plain object between, gets that body as parent. The stable sort leaves bodies of
// equal depth in their previous order.
void PhysicsWorld::SortBodies() {
    orderDirty_ = false;
    for (Rigidbody2D* rb : bodies_) {
        rb->depth_ = 0;
        rb->parentBody_ = nullptr;
        for (GameObject* p = rb->gameObject()->parent(); p; p = p->parent()) {
            ++rb->depth_;
            if (!rb->parentBody_) {
                ObjectEntry* e = Entry(p);
                if (e && e->body && e->body->body_) rb->parentBody_ = e->body;
            }
        }
    }
    std::stable_sort(bodies_.begin(), bodies_.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
}

// ------------------------------------------------------------------ the step

void PhysicsWorld::ApplyForcesAndEffectors() {
    for (size_t i = 0; i < forces_.size(); ++i) forces_[i]->Apply();
    for (SurfaceEffector2D* e : effectors_) {
        Transform* t = e->transform();
        Vec2 d = t->TransformVector({1, 0}).Normalized();
        // A scale that squashes the local x axis to nothing leaves no direction to normalize, so
        // the transform's right vector stands in.
        if (d.SqrLength() == 0) d = t->right();
        e->direction_ = d;
        if (e->speed_ == 0) continue;
        // Bodies resting on a belt would sleep through it: wake everything touching it.
        ObjectEntry* entry = Entry(e->gameObject());
        if (!entry) continue;
        for (Collider2D* c : entry->colliders) {
            if (!c->usedByEffector_) continue;
            for (b2Fixture* f : c->fixtures_) {
                for (b2ContactEdge* ce = f->GetBody()->GetContactList(); ce; ce = ce->next) {
                    b2Contact* k = ce->contact;
                    // The contact list belongs to the body and covers all its fixtures, so
                    // contacts of fixtures other than f are filtered out here.
                    if (k->IsTouching() && (k->GetFixtureA() == f || k->GetFixtureB() == f)) ce->other->SetAwake(true);
                }
            }
        }
    }
}

void PhysicsWorld::FixedStep(float dt) {
    // Written as a negated comparison so that NaN is refused as well as zero and negative values.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    lastDelta_ = dt;
    ++stepCounter_;
    ApplyForcesAndEffectors();
    // Runs after the forces, so changes they queue still count for this step, and before the
    // snapshot below, so a teleport is part of the starting pose and is not blended when drawing.
    Flush();
    if (orderDirty_) SortBodies();
    for (Rigidbody2D* rb : bodies_) {
        const b2Body* b = rb->body_;
        // Tells WriteBack about a body that falls asleep during this very step: its last movement
        // still has to reach the transform.
        rb->awakeBeforeStep_ = b && b->IsAwake();
        if (b) {
            rb->stepFrom_ = FromB2(b->GetPosition());
            rb->stepFromAngle_ = b->GetAngle();
        }
    }
    const bool continuous = ContinuousWanted(dt);
    world_->SetContinuousPhysics(continuous);
    keepOutOfSweep_ = continuous;
    // The list holds raw contact pointers that are matched within one step, so it starts empty
    // each time.
    beganThisStep_.clear();
    beganBits_.reset();
    world_->Step(dt, 8, 3);
    if (continuous) {
        keepOutOfSweep_ = false;
        // PostSolve switched these contacts off for the sweep only; they must not stay disabled
        // after the step.
        for (b2Contact* c : sweptOut_) c->SetEnabled(true);
        sweptOut_.clear();
    }
    // Only after the step is it known whether the rebuilt fixtures touch again, so postponed ends
    // are decided here.
    if (heldPairs_) ResolveHeldPairs();
    // Handlers run last: by then the transforms show the new poses, and joints found broken go out
    // in the same dispatch.
    WriteBack();
    CheckBreaks(dt);
    Dispatch();
}

void PhysicsWorld::WriteBack() {
    moving_.clear();
    const size_t n = bodies_.size();
    for (size_t i = 0; i < n; ++i) {
        // Bodies, their objects and transforms lie apart in memory: fetch ahead in stages.
        if (i + 8 < n) __builtin_prefetch(bodies_[i + 8]);
        if (i + 4 < n) __builtin_prefetch(bodies_[i + 4]->gameObject());
        if (i + 2 < n) __builtin_prefetch(bodies_[i + 2]->gameObject()->transform());
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        // Thanks to the depth order, the parent's flag already belongs to this step.
        bool parentMoved = rb->parentBody_ && rb->parentBody_->wroteBack_;
        // Reset before any early exit, so that children never read a value left from an earlier
        // step.
        rb->wroteBack_ = false;
        if (!b) continue;
        if (b->GetType() == b2_staticBody) {
            // A static body follows its transform, which its moving parent just carried along.
            if (parentMoved) MarkTransformDirty(*rb->gameObject());
            continue;
        }
        // A body that slept through the step can be skipped unless its parent moved: the parent
        // carried the transform along, and it has to be put back to the body's own pose.
        if (!rb->awakeBeforeStep_ && !b->IsAwake() && !parentMoved) continue;
        const b2Vec2& p = b->GetPosition();
        const float angle = b->GetAngle();
        Transform* t = rb->transform();
        const float z = RotationForBodyAngle(*t, angle * kRad2Deg);
        t->SetWorldPoseFromPhysics({p.x, p.y}, z);
        rb->wroteBack_ = true;
        // Only bodies whose pose changed are drawn in between; one rewritten merely because its
        // parent moved stays out of the list.
        if (p.x != rb->stepFrom_.x || p.y != rb->stepFrom_.y || angle != rb->stepFromAngle_) {
            rb->stepTo_ = {p.x, p.y};
            rb->stepToAngle_ = angle;
            rb->writtenRotation_ = z;
            moving_.push_back(rb);
        }
    }
    // Taken after the loop, so the count includes the writes made for static bodies above, and
    // PrepareDraw does not mistake them for game code.
    writesAtStep_ = poseWrites_;
}

namespace {
// Whether a transform still has the world pose the physics world wrote (up to the rounding
// of going through its parent's matrix and back).
bool StillAt(const Transform& t, Vec2 p, float z) {
    const Affine2& m = t.localToWorld();
    // The tolerance grows with the value: about 0.00001 near zero and about 0.001 at 100, in line
    // with float rounding.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * (1 + std::fabs(b)); };
    return near(m.tx, p.x) && near(m.ty, p.y) && near(t.WorldRotationRaw(), z);
}
}  // namespace

// ------------------------------------------------------------------ drawing between steps

void PhysicsWorld::PrepareDraw() {
    Transform::BeginDrawShifts();
    preparedWrites_ = poseWrites_;
    if (moving_.empty()) {
        holding_ = false;
        return;
    }
    float alpha;
    if (Time::timeScale() <= 0) {
        // Paused: keep drawing the pose of the moment the clock stopped, and go on from it
        // when it runs again. A frame that still advanced the clock has its own fraction.
        if (!holding_) {
            holding_ = true;
            // Moves the start of the blend to the pose last shown, so alpha 0 draws exactly that.
            // Example: from 0 to 10, stopped at 0.3, the start becomes 3; running again at
            // fraction 0.5 draws 6.5. holding_ makes this happen once per pause, as repeating it
            // would creep towards the end pose.
            float held = Time::deltaTime() > 0 ? Time::stepFraction() : lastAlpha_;
            for (Rigidbody2D* rb : moving_) {
                rb->stepFrom_ = Vec2::Lerp(rb->stepFrom_, rb->stepTo_, held);
                rb->stepFromAngle_ += (rb->stepToAngle_ - rb->stepFromAngle_) * held;
            }
        }
        alpha = 0;
    } else {
        holding_ = false;
        alpha = Time::stepFraction();
    }
    lastAlpha_ = alpha;
    // At 1 the drawn pose is the step pose, which the transforms already have, so no shift is
    // needed.
    if (alpha >= 1) return;
    // Only when game code wrote poses since the step can a body have left its step pose.
    const bool check = poseWrites_ != writesAtStep_;
    for (Rigidbody2D* rb : moving_) {
        Transform* t = rb->transform();
        Vec2 to = rb->stepTo_;
        // Moved by game code since its step: drawn where it is now.
        if (check && !StillAt(*t, to, rb->writtenRotation_)) continue;
        Vec2 at = Vec2::Lerp(rb->stepFrom_, to, alpha);
        // Drawn angle minus step angle. Example: from 0 to 1 radian at alpha 0.25 the turn is
        // -0.75, which draws the body at 0.25.
        float turn = (rb->stepFromAngle_ - rb->stepToAngle_) * (1 - alpha);
        // The rigid motion taking the body's step pose to the drawn one: turn about `to`,
        // then move `to` to `at`.
        float c = std::cos(turn), sn = std::sin(turn);
        Affine2 shift{c, sn, -sn, c, 0, 0};
        // The translation follows from requiring that the turned `to` plus the shift lands on
        // `at`. Without a turn, `to` (10, 0) and `at` (4, 0) give tx = -6.
        shift.tx = at.x - (c * to.x - sn * to.y);
        shift.ty = at.y - (sn * to.x + c * to.y);
        t->SetDrawShift(shift);
    }
}

// ------------------------------------------------------------------ continuous collision

// Box2D's continuous pass sweeps every dynamic body against static and kinematic ones, and
// most of its cost is resting contacts: unflagged bodies lying on the ground. Each touching
// contact of an unflagged body is reported here once its island is solved (the solver is done
// with it), so switching it off until the end of the step keeps it out of the sweep only.
// Contacts of a flagged body are left alone; a body the sweep does touch gets its contacts
// updated (and switched on) by Box2D itself.
void PhysicsWorld::KeepOutOfSweep(b2Contact* c) {
    const b2Body* a = c->GetFixtureA()->GetBody();
    const b2Body* b = c->GetFixtureB()->GetBody();
    if (a->IsBullet() || b->IsBullet()) return;
    if (a->GetType() == b2_dynamicBody && b->GetType() == b2_dynamicBody) return;  // never swept
    c->SetEnabled(false);
    sweptOut_.push_back(c);
}

// The continuous pass is switched for the whole world, so the first flagged body that needs it
// settles the matter. The cheap tests come before MayPassThrough, which may query the broad phase.
bool PhysicsWorld::ContinuousWanted(float dt) {
    for (const Rigidbody2D* rb : bullets_) {
        const b2Body* b = rb->body_;
        if (b && b->GetType() != b2_staticBody && b->IsAwake() && MayPassThrough(b, dt)) return true;
    }
    return false;
}

namespace {
// The thinnest a shape is across (polygon skin included); 0 for edges and chains.
float Thickness(const b2Shape* s) {
    if (s->GetType() == b2Shape::e_circle) return 2 * s->m_radius;
    if (s->GetType() != b2Shape::e_polygon) return 0;
    auto* p = static_cast<const b2PolygonShape*>(s);
    float least = std::numeric_limits<float>::infinity();
    // Twice the smallest distance from the centroid to a side. A 2 by 0.5 box has distances 1 and
    // 0.25 and so counts as 0.5 plus skin. For an equilateral triangle of height 3 it gives 2 plus
    // skin, an underestimate that leans towards using the continuous pass.
    for (int i = 0; i < p->m_count; ++i) least = std::min(least, b2Dot(p->m_normals[i], p->m_vertices[i] - p->m_centroid));
    return p->m_count > 0 ? 2 * (std::max(least, 0.0f) + p->m_radius) : 0;
}

// Looks for a solid fixture of another body that the layer matrix lets this body hit. Returning
// true continues the query and false ends it, so the search stops at the first find. It compares
// bounding boxes only and may report something the body would in fact miss.
struct AnyInReach : b2QueryCallback {
    const b2Body* body;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
        if (f->GetBody() == body || f->IsSensor()) return true;
        // The body's fixtures can lie on different layers, so one permitted pairing is enough.
        for (const b2Fixture* own = body->GetFixtureList(); own; own = own->GetNext()) {
            if (own->IsSensor()) continue;
            if ((PhysicsWorld::Matrix()[PhysicsWorld::LayerOf(own)] >> PhysicsWorld::LayerOf(f)) & 1u) {
                found = true;
                return false;
            }
        }
        return true;
    }
};
}  // namespace

bool PhysicsWorld::MayPassThrough(const b2Body* b, float dt) {
    b2AABB box;
    bool any = false;
    float thin = std::numeric_limits<float>::infinity();
    for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            // b2AABB starts with unset bounds, so the first box is assigned and only later ones
            // are combined.
            if (any) box.Combine(f->GetAABB(i));
            else box = f->GetAABB(i);
            any = true;
        }
        thin = std::min(thin, Thickness(f->GetShape()));
    }
    // With no solid fixture there is nothing that could be stopped by a wall.
    if (!any) return false;
    // How far any point of the body can go in this step: the move plus the turn at its
    // farthest corner.
    b2Vec2 v = b->GetLinearVelocity() + dt * b->GetGravityScale() * world_->GetGravity();
    b2Vec2 move = dt * v;
    const b2Vec2 origin = b->GetPosition();
    float radius = 0;
    for (b2Vec2 corner : {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                          b2Vec2(box.upperBound.x, box.lowerBound.y)})
        radius = std::max(radius, (corner - origin).Length());
    // Arc length travelled by the farthest corner: 10 radians per second at dt 0.02 and radius 1.5
    // make 0.3.
    float turn = std::fabs(b->GetAngularVelocity()) * dt * radius;
    float reach = move.Length() + turn;
    // A reach that is not a number or infinite rules nothing out, so the answer is yes.
    if (!std::isfinite(reach)) return true;
    // Less than half its own thickness a step: the discrete solver sees every touch on the
    // right side.
    if (reach < 0.5f * thin) return false;
    // Anything it can hit in its path this step?
    b2AABB sweep = box;
    // Stretches the box only towards the movement: a move of (1, -2) raises the upper x by 1 and
    // lowers the lower y by 2. The margin below then widens all sides for the turn and for the
    // estimate's error.
    sweep.lowerBound += b2Min(move, b2Vec2_zero);
    sweep.upperBound += b2Max(move, b2Vec2_zero);
    const float margin = turn + 0.25f * move.Length() + b2_aabbExtension;
    sweep.lowerBound -= b2Vec2(margin, margin);
    sweep.upperBound += b2Vec2(margin, margin);
    AnyInReach query;
    query.body = b;
    world_->QueryAABB(&query, sweep);
    return query.found;
}

void PhysicsWorld::CheckBreaks(float dt) {
    if (breakables_.empty()) return;
    // Box2D stores joint impulses and needs the inverse time step to turn them into force and
    // torque.
    float inv = 1.0f / dt;
    for (Joint2D* j : breakables_) {
        if (!j->joint_ || j->breakQueued_) continue;
        float force = j->joint_->GetReactionForce(inv).Length();
        float torque = std::fabs(j->joint_->GetReactionTorque(inv));
        if (force > j->breakForce_ || torque > j->breakTorque_) {
            // Marks the joint so that it is not queued twice before dispatch. It stays in the
            // world until DeliverBreak has told the handlers.
            j->breakQueued_ = true;
            breaks_.emplace_back(j);
        }
    }
}

// ------------------------------------------------------------------ contact bookkeeping

PhysicsWorld::PairKey PhysicsWorld::KeyOf(const Collider2D* x, const Collider2D* y) {
    // The smaller serial goes first, so the pair has one key whichever fixture Box2D names first:
    // serials 7 and 3 give {3, 7} both ways.
    uint64_t a = x->creationSerial(), b = y->creationSerial();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

PhysicsWorld::Side PhysicsWorld::SideOf(Collider2D* c) const {
    Side s;
    if (!c) return s;
    s.collider = Ref<Collider2D>(c);
    s.body = Ref<Rigidbody2D>(c->attached_);
    s.object = Ref<GameObject>(c->gameObject());
    // Without a body the collider's own object takes this role, and DeliverSide then skips its
    // second pass.
    s.bodyObject = c->attached_ ? Ref<GameObject>(c->attached_->gameObject()) : s.object;
    return s;
}

bool PhysicsWorld::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Equal user data means two fixtures of one collider, which must not collide with each other.
    if (fa->GetUserData().pointer == fb->GetUserData().pointer) return false;
    // Only one of the two matrix rows is read, and Box2D decides which fixture comes first, so the
    // matrix has to be kept symmetric. For layers 3 and 5 this tests bit 5 of row 3.
    return (Matrix()[LayerOf(fa)] >> LayerOf(fb)) & 1u;
}

void PhysicsWorld::AddBeginPoints(Event& e, b2Contact* c, bool flipped) {
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    // Box2D's normal runs from fixture A to B; flipping makes it run from the pair's lower serial
    // to the higher.
    b2Vec2 nrm = flipped ? -wm.normal : wm.normal;
    // Remembers which contact supplied the points and where they start, so PostSolve can fill in
    // the impulses, which are not known yet. A second contact after one with two points starts at
    // 2. Once the sources are full, further points are still added but keep zero impulses.
    if (e.sourceCount < static_cast<int>(e.sources.size())) {
        e.sources[static_cast<size_t>(e.sourceCount)] = c;
        e.sourceFirst[static_cast<size_t>(e.sourceCount)] = e.pointCount;
        ++e.sourceCount;
    }
    for (int i = 0; i < n && e.pointCount < Collision2D::kMaxPoints; ++i) {
        ContactPoint2D& p = e.points[static_cast<size_t>(e.pointCount++)];
        p.point = FromB2(wm.points[i]);
        p.normal = FromB2(nrm);
        p.normalImpulse = 0;
        p.tangentImpulse = 0;
    }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    bool flipped = ca->creationSerial() > cb->creationSerial();
    Collider2D* lo = flipped ? cb : ca;
    Collider2D* hi = flipped ? ca : cb;
    auto [it, inserted] = pairs_.try_emplace(KeyOf(lo, hi));
    Pair& p = it->second;
    if (inserted) {
        p.a = Ref<Collider2D>(lo);
        p.b = Ref<Collider2D>(hi);
        p.sensor = fa->IsSensor() || fb->IsSensor();
        // Kept in step with ErasePair; EndPairsOf uses the count to return early for colliders
        // that touch nothing.
        ++lo->pairCount_;
        ++hi->pairCount_;
    }
    // Counts fixture contacts within the pair. Only the change from 0 to 1 can produce an event,
    // so colliders made of several fixtures report one begin.
    if (p.touching++ > 0) {
        // Another fixture of a pair that already touches: merge its points into a begin of
        // this very step.
        if (!p.sensor && p.beginEvent >= 0 && p.beginStep == stepCounter_ &&
            static_cast<size_t>(p.beginEvent) < events_.size()) {
            Event& e = events_[static_cast<size_t>(p.beginEvent)];
            AddBeginPoints(e, contact, flipped);
            beganThisStep_.emplace_back(contact, p.beginEvent);
            // One bit per hashed contact address. Different contacts can share a bit, so a set bit
            // is only a hint and the list is still searched; a clear bit saves that search.
            beganBits_.set((reinterpret_cast<uintptr_t>(contact) >> 4) & (kBeginBits - 1));
        }
        return;
    }
    if (p.held) {
        // Touching again after its fixtures were rebuilt: nothing ended.
        p.held = false;
        return;
    }
    Event e;
    e.kind = p.sensor ? EventKind::TriggerEnter : EventKind::ContactBegin;
    e.a = SideOf(lo);
    e.b = SideOf(hi);
    if (!p.sensor) {
        b2Body* bl = (flipped ? fb : fa)->GetBody();
        b2Body* bh = (flipped ? fa : fb)->GetBody();
        // Velocity of the higher serial's body relative to the lower's at the moment of contact.
        // DeliverSide negates it for the second side.
        e.relativeVelocity = FromB2(bh->GetLinearVelocity() - bl->GetLinearVelocity());
        AddBeginPoints(e, contact, flipped);
    }
    int index = static_cast<int>(events_.size());
    events_.push_back(e);
    p.beginEvent = index;
    p.beginStep = stepCounter_;
    if (!p.sensor) {
        beganThisStep_.emplace_back(contact, index);
        beganBits_.set((reinterpret_cast<uintptr_t>(contact) >> 4) & (kBeginBits - 1));
    }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
    // Box2D can reuse a destroyed contact's memory for a new one, so the entry is blanked;
    // otherwise PostSolve could credit the new contact's impulses to the old event.
    if (!beganThisStep_.empty() && MarkedBegin(contact)) {
        for (auto& entry : beganThisStep_)
            if (entry.first == contact) entry.first = nullptr;
    }
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto it = pairs_.find(KeyOf(ca, cb));
    // The pair may be gone already, for example after EndPairsOf, and its end must not be reported
    // twice.
    if (it == pairs_.end()) return;
    Pair& p = it->second;
    if (--p.touching > 0) return;
    p.touching = 0;
    // While fixtures are being replaced the end is only noted. BeginContact cancels it if the new
    // fixtures touch, and otherwise ResolveHeldPairs reports it after the step.
    if (rebuilding_) {
        p.held = true;
        heldPairs_ = true;
        return;
    }
    RecordEnd(p);
    ErasePair(it);
}

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold*) {
    if (effectors_.empty()) return;
    const Collider2D* a = ColliderOf(contact->GetFixtureA());
    const Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    const SurfaceEffector2D* ea = a->usedByEffector_ ? a->effector_ : nullptr;
    const SurfaceEffector2D* eb = b->usedByEffector_ ? b->effector_ : nullptr;
    if ((!ea || ea->speed_ == 0) && (!eb || eb->speed_ == 0)) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // The same tangent the contact solver uses. With belt A below and the normal (0, 1) it is (1,
    // 0), so a belt running right at 2 gives +2. With the belt as B the normal is (0, -1) and the
    // tangent (-1, 0), and the subtraction below again gives +2.
    b2Vec2 t(wm.normal.y, -wm.normal.x);
    float speed = 0;
    // The solver drives the tangential speed of B relative to A towards this value.
    if (ea) speed += ea->speed_ * b2Dot(ToB2(ea->direction_), t);
    if (eb) speed -= eb->speed_ * b2Dot(ToB2(eb->direction_), t);
    contact->SetTangentSpeed(speed);
}

void PhysicsWorld::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
    if (keepOutOfSweep_) KeepOutOfSweep(contact);
    if (beganThisStep_.empty() || !MarkedBegin(contact)) return;
    for (auto& [c, index] : beganThisStep_) {
        if (c != contact) continue;
        if (index < 0 || static_cast<size_t>(index) >= events_.size()) continue;
        Event& e = events_[static_cast<size_t>(index)];
        for (int s = 0; s < e.sourceCount; ++s) {
            // PostSolve can be called more than once for a contact in a step, for instance by the
            // continuous pass. The filled bit keeps the first impulses.
            if (e.sources[static_cast<size_t>(s)] != contact || (e.filled & (1u << s))) continue;
            e.filled = static_cast<uint8_t>(e.filled | (1u << s));
            int first = e.sourceFirst[static_cast<size_t>(s)];
            // Points beyond the event's limit were dropped, so the index is checked against what
            // was stored.
            for (int i = 0; i < impulse->count && first + i < e.pointCount; ++i) {
                e.points[static_cast<size_t>(first + i)].normalImpulse = impulse->normalImpulses[i];
                e.points[static_cast<size_t>(first + i)].tangentImpulse = impulse->tangentImpulses[i];
            }
        }
    }
}

void PhysicsWorld::RecordEnd(Pair& p) {
    Event e;
    e.kind = p.sensor ? EventKind::TriggerExit : EventKind::ContactEnd;
    // A collider that no longer exists yields an empty side. DeliverSide skips it, while the
    // surviving side still hears of the end.
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    e.a = SideOf(a);
    e.b = SideOf(b);
    // Keep the pair's identity even when a collider has gone.
    e.a.collider = p.a;
    e.b.collider = p.b;
    events_.push_back(e);
}

// Invalidates only the given iterator, so callers that keep looping take the next one beforehand.
void PhysicsWorld::ErasePair(std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it) {
    if (Collider2D* a = it->second.a.Get()) --a->pairCount_;
    if (Collider2D* b = it->second.b.Get()) --b->pairCount_;
    pairs_.erase(it);
}

// Reports and forgets all pairs of a collider straight away. EndContact calls that follow for the
// same contacts find no pair and do nothing.
void PhysicsWorld::EndPairsOf(Collider2D* c) {
    if (c->pairCount_ <= 0) return;
    WeakRef self(c);
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.a.Weak() == self || p.b.Weak() == self) {
            auto next = std::next(it);
            RecordEnd(p);
            ErasePair(it);
            it = next;
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::ResolveHeldPairs() {
    heldPairs_ = false;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        // Still held and without any touching fixture: the contact did not come back, so the
        // postponed end is reported now.
        if (p.held && p.touching == 0) {
            auto next = std::next(it);
            RecordEnd(p);
            ErasePair(it);
            it = next;
            continue;
        }
        p.held = false;
        ++it;
    }
}

// Box2D calls this when it destroys a joint along with one of its bodies, so only pointers are
// cleared here; destroying the joint again would be a double free.
void PhysicsWorld::SayGoodbye(b2Joint* joint) {
    auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer);
    // The component may already hold a different Box2D joint, which must be left alone.
    if (!j || j->joint_ != joint) return;
    if (j->bodyA_) EraseValue(j->bodyA_->joints_, j);
    if (j->bodyB_) EraseValue(j->bodyB_->joints_, j);
    SetBreakable(j, false);
    j->joint_ = nullptr;
    j->bodyA_ = j->bodyB_ = nullptr;
}

void PhysicsWorld::SayGoodbye(b2Fixture* fixture) {
    Collider2D* c = ColliderOf(fixture);
    // Box2D frees the fixture itself as its body goes; the collider only has to forget the
    // pointer.
    if (c) EraseValue(c->fixtures_, fixture);
}

// ------------------------------------------------------------------ dispatch

void PhysicsWorld::Dispatch() {
    // A dispatch started from inside a handler returns at once, and the outer loop delivers what
    // was added, so events keep their order.
    if (dispatchingNow_) return;
    dispatchingNow_ = true;
    // Handlers may cause more events (a deactivation ends contacts): those follow in later
    // rounds of the same dispatch.
    for (int round = 0; round < 16 && (!events_.empty() || !breaks_.empty()); ++round) {
        // Handlers append to events_ while the swapped-out list is read. If they are still adding
        // after 16 rounds, the rest waits for the next dispatch.
        dispatching_.swap(events_);
        for (size_t i = 0; i < dispatching_.size(); ++i) Deliver(dispatching_[i]);
        dispatching_.clear();
        breaksDispatching_.swap(breaks_);
        for (auto& w : breaksDispatching_)
            if (Joint2D* j = As<Joint2D>(w)) DeliverBreak(j);
        breaksDispatching_.clear();
    }
    dispatchingNow_ = false;
}

void PhysicsWorld::Deliver(const Event& e) {
    DeliverSide(e, true);
    DeliverSide(e, false);
}

void PhysicsWorld::DeliverSide(const Event& e, bool sideA) {
    const Side& own = sideA ? e.a : e.b;
    const Side& other = sideA ? e.b : e.a;
    if (!own.object && !own.bodyObject) return;
    const bool contact = e.kind == EventKind::ContactBegin || e.kind == EventKind::ContactEnd;
    Collision2D col;
    Trigger2D trig;
    if (contact) {
        col.collider = own.collider;
        col.otherCollider = other.collider;
        col.rigidbody = own.body;
        col.otherRigidbody = other.body;
        col.gameObject = other.bodyObject;
        // Stored as b relative to a, so each side sees the other's motion: if b moves at (3, 0)
        // towards a resting a, a gets (3, 0) and b gets (-3, 0).
        col.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
        col.contactCount = e.pointCount;
        for (int i = 0; i < e.pointCount; ++i) {
            ContactPoint2D p = e.points[static_cast<size_t>(i)];
            // Stored from a towards b; each side sees it pointing at itself.
            if (sideA) p.normal = -p.normal;
            col.contacts[static_cast<size_t>(i)] = p;
        }
    } else {
        trig.collider = own.collider;
        trig.otherCollider = other.collider;
        trig.otherRigidbody = other.body;
        trig.gameObject = other.bodyObject;
    }

    // The collider's own object first, then its body's object when that is another one.
    // Handles are read afresh: an earlier handler may have unloaded either.
    for (int pass = 0; pass < 2; ++pass) {
        GameObject* g = pass == 0 ? own.object.Get() : own.bodyObject.Get();
        if (!g || (pass == 1 && own.bodyObject == own.object)) continue;
        WeakRef gw(g);
        if (!g->activeInHierarchy() || g->IsDestroying()) continue;
        // Fixed before the loop, so components added by a handler do not receive this event.
        size_t n = g->components().size();
        for (size_t i = 0; i < n; ++i) {
            // Any handler can destroy or deactivate the object, so this is checked before every
            // component; the weak reference has to be asked first because g may dangle.
            if (!gw.Alive() || !g->activeInHierarchy() || g->IsDestroying()) break;
            if (i >= g->components().size()) break;
            Component* c = g->components()[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            switch (e.kind) {
                case EventKind::ContactBegin: Lifecycle::Guard(*c, "OnContactBegin", [&] { c->OnContactBegin(col); }); break;
                case EventKind::ContactEnd: Lifecycle::Guard(*c, "OnContactEnd", [&] { c->OnContactEnd(col); }); break;
                case EventKind::TriggerEnter: Lifecycle::Guard(*c, "OnTriggerEntered", [&] { c->OnTriggerEntered(trig); }); break;
                case EventKind::TriggerExit: Lifecycle::Guard(*c, "OnTriggerExited", [&] { c->OnTriggerExited(trig); }); break;
            }
        }
    }
}

void PhysicsWorld::DeliverBreak(Joint2D* j) {
    WeakRef jw(j);
    // The Box2D joint went away between the check and the dispatch, so no break is reported and
    // the joint may be queued again later.
    if (!j->joint_) {
        j->breakQueued_ = false;
        return;
    }
    GameObject* g = j->gameObject();
    if (g && g->activeInHierarchy() && !g->IsDestroying()) {
        size_t n = g->components().size();
        for (size_t i = 0; i < n; ++i) {
            if (!jw.Alive() || !g->activeInHierarchy() || g->IsDestroying()) break;
            if (i >= g->components().size()) break;
            Component* c = g->components()[i].get();
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            Lifecycle::Guard(*c, "OnJointBroken", [&] { c->OnJointBroken(*j); });
        }
    }
    // A handler may have destroyed the joint component, after which j must not be touched.
    if (!jw.Alive()) return;
    j->broken_ = true;
    j->breakQueued_ = false;
    // The Box2D joint goes now, while the handlers above could still read it; the component itself
    // is then destroyed too.
    j->DestroyJointNow();
    // The namespace is spelled out because the plain name would find PhysicsWorld::Destroy.
    engine::Destroy(j);
}

}  // namespace engine
