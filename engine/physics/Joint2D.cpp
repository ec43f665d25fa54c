/*
 * Manages the life of the Box2D joint behind a joint component. Setters for values fixed at
 * creation destroy the joint and queue the component with PhysicsWorld; TryCreate then checks both
 * ends, refreshes automatic values and calls the kind's CreateJoint. While the joint exists, its
 * Rigidbody2D ends list this component, and DestroyJointNow undoes that. The flags configureNext_
 * and haveReference_ decide whether a build takes the current pose or keeps the earlier one.
 */
#include "engine/physics/Joint2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include "engine/serial/Number.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Break limits in stored form. An infinite limit ("unbreakable", the default) is written as
// the text "Infinity", since a JSON number cannot hold it; reading accepts that text (any
// case, or "inf"), null, or a number. A missing key keeps the current value.
struct JointBreakLimit {
    float value = Joint2D::kInfinity;
};

template <>
struct FieldCodec<JointBreakLimit> {
    static void Write(const JointBreakLimit& v, JsonValue& out, FieldWriteContext&) {
        if (std::isinf(v.value) && v.value > 0) out = JsonValue::MakeString("Infinity");
        else out = JsonValue::MakeFloat(v.value);
    }
    static bool Read(const JsonValue& in, JointBreakLimit& v, FieldReadContext& ctx) {
        if (in.IsNull()) {
            v.value = Joint2D::kInfinity;
            return true;
        }
        if (in.IsString()) {
            std::string t(TrimAscii(in.Text()));
            std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (t == "infinity" || t == "inf" || t == "+infinity" || t == "+inf") {
                v.value = Joint2D::kInfinity;
                return true;
            }
            // Text from XML goes on to ReadFloat instead of failing here.
            if (!ctx.fromXml) return ctx.Fail("expected a number or \"Infinity\", found \"" + in.Text().substr(0, 40) + "\"");
        }
        return ctx.ReadFloat(in, v.value);
    }
    static void Copy(const JointBreakLimit& s, JointBreakLimit& d, FieldCopyContext&) { d = s; }
};

void Joint2D::DescribeFields(FieldBuilder<Joint2D>& f) {
    f.TypeName("Joint2D");
    f.Property("connectedBody", &Joint2D::connectedBodyRef, &Joint2D::SetConnectedBodyRef);
    f.Property("anchor", &Joint2D::anchor, &Joint2D::SetAnchor);
    f.Property("connectedAnchor", &Joint2D::connectedAnchor, &Joint2D::SetConnectedAnchor);
    f.Property("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor, &Joint2D::SetAutoConfigureConnectedAnchor);
    f.Property("enableCollision", &Joint2D::enableCollision, &Joint2D::SetEnableCollision);
    f.Property("breakForce", [](const Joint2D& j) { return JointBreakLimit{j.breakForce()}; },
               [](Joint2D& j, JointBreakLimit v) { j.SetBreakForce(v.value); });
    f.Property("breakTorque", [](const Joint2D& j) { return JointBreakLimit{j.breakTorque()}; },
               [](Joint2D& j, JointBreakLimit v) { j.SetBreakTorque(v.value); });
}


namespace {
template <typename T>
void EraseValue(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
Vec2 ScaleOf(const Rigidbody2D* rb) {
    // A missing body, such as the world end, counts as unscaled.
    if (!rb || !rb->transform()) return {1, 1};
    Vec3 s = rb->transform()->lossyScale();
    return {s.x, s.y};
}
// -1 when the lowest object above (or at) both ends is mirrored, else +1. Joints to the world
// have no common frame and never mirror.
float CommonMirror(const Rigidbody2D* a, const Rigidbody2D* b) {
    if (!a || !b || !a->gameObject() || !b->gameObject()) return 1;
    // Climbs from a and looks for each object in b's parent chain; the first hit is the lowest
    // common one. A negative determinant means an odd number of axes is flipped.
    for (const GameObject* g = a->gameObject(); g; g = g->parent()) {
        bool holdsB = false;
        for (const GameObject* h = b->gameObject(); h && !holdsB; h = h->parent()) holdsB = h == g;
        if (holdsB) return g->transform()->localToWorld().Determinant() < 0 ? -1.0f : 1.0f;
    }
    return 1;
}
// The tolerance grows with a: 2e-5 at 1, about 1e-3 at 100. Rounding noise in a scale therefore
// does not count as a change.
bool Close(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) <= 1e-5f * (1 + std::fabs(a.x)) && std::fabs(a.y - b.y) <= 1e-5f * (1 + std::fabs(a.y)); }
}  // namespace

Joint2D::Joint2D() = default;
Joint2D::~Joint2D() { Teardown(); }

Rigidbody2D* Joint2D::OwnBodyOf(GameObject* g) { return g ? g->GetComponent<Rigidbody2D>() : nullptr; }

bool Joint2D::Refuse(const char* what, bool finite) const {
    if (finite) return false;
    Log::Warning(std::string(TypeName()) + "." + what + ": non-finite value refused", gameObject());
    return true;
}

bool Joint2D::RefuseNegative(const char* what, float v) const {
    if (std::isfinite(v) && v >= 0) return false;
    Log::Warning(std::string(TypeName()) + "." + what + ": must be finite and >= 0; refused", gameObject());
    return true;
}

bool Joint2D::AcceptLength(const char* what, float& d) const {
    if (Refuse(what, std::isfinite(d))) return false;
    if (d < kMinLength) {
        Log::Warning(std::string(TypeName()) + ": distance below 0.005 clamped", gameObject());
        d = kMinLength;
    }
    return true;
}

void Joint2D::WakeEnds(b2Joint* j) {
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void Joint2D::SetSpringValue(const char* what, float v, float& field) {
    if (RefuseNegative(what, v)) return;
    field = v;
    OnMassChanged();
}

void Joint2D::SpringConstants(b2Joint* j, float frequency, float dampingRatio, float& stiffness, float& damping) {
    // The result depends on the masses of both bodies, so it goes stale when a mass changes.
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, j->GetBodyA(), j->GetBodyB());
}

void Joint2D::SyncPending() const {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Flush();
}

Rigidbody2D* Joint2D::connectedBody() const { return connectedBody_.Get(); }

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    if (body && body == OwnBodyOf(gameObject())) {
        Log::Error("A joint cannot connect a body to itself; refused", gameObject());
        return;
    }
    // A reference whose body is gone gives null from Get but is not empty. The second test lets a
    // null argument clear such a reference instead of returning early.
    if (connectedBody_.Get() == body && !connectedBody_.IsEmpty() == (body != nullptr)) return;
    connectedBody_ = Ref<Rigidbody2D>(body);
    refusedSelf_ = false;
    // A new pair of ends: anchors and the reference angle are taken afresh.
    configureNext_ = true;
    haveReference_ = false;
    MarkRecreate();
}

void Joint2D::SetAnchor(Vec2 a) {
    if (Refuse("SetAnchor", a.IsFinite())) a = KeepFinite(anchor_, a);
    if (a == anchor_) return;
    anchor_ = a;
    MarkRecreate();
}

Vec2 Joint2D::connectedAnchor() const {
    // Auto-configuration writes this value in TryCreate, so a queued build has to run before the
    // read.
    SyncPending();
    return connectedAnchor_;
}

void Joint2D::SetConnectedAnchor(Vec2 a) {
    if (Refuse("SetConnectedAnchor", a.IsFinite())) a = KeepFinite(connectedAnchor_, a);
    if (a == connectedAnchor_) return;
    connectedAnchor_ = a;
    MarkRecreate();
}

// Does not rebuild the joint; the flag is read at the next configuring build, after enabling or a
// change of connected body.
void Joint2D::SetAutoConfigureConnectedAnchor(bool on) { autoConfigure_ = on; }

void Joint2D::SetEnableCollision(bool on) {
    if (on == enableCollision_) return;
    enableCollision_ = on;
    MarkRecreate();
}

void Joint2D::SetBreakForce(float f) {
    // NaN needs its own test because it compares false with 0. Infinity passes, unlike in
    // RefuseNegative.
    if (std::isnan(f) || f < 0) {
        Log::Warning("Joint2D.SetBreakForce: the limit must be >= 0 (or infinite); refused", gameObject());
        return;
    }
    breakForce_ = f;
    // The joint is flagged breakable while at least one of the two limits is finite.
    if (PhysicsWorld* w = PhysicsWorld::Get(); w && joint_)
        w->SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
}

void Joint2D::SetBreakTorque(float t) {
    if (std::isnan(t) || t < 0) {
        Log::Warning("Joint2D.SetBreakTorque: the limit must be >= 0 (or infinite); refused", gameObject());
        return;
    }
    breakTorque_ = t;
    if (PhysicsWorld* w = PhysicsWorld::Get(); w && joint_)
        w->SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return OwnBodyOf(gameObject()); }

Vec2 Joint2D::reactionForce() const {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !joint_) return {};
    // Box2D multiplies the step's impulse by the inverse time step: an impulse of 2 over 0.02 s
    // reads as a force of 100.
    return FromB2(joint_->GetReactionForce(1.0f / w->lastStepDelta()));
}

float Joint2D::reactionTorque() const {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !joint_) return 0;
    return joint_->GetReactionTorque(1.0f / w->lastStepDelta());
}

bool Joint2D::IsSimulated() const {
    SyncPending();
    return joint_ != nullptr;
}

Vec2 Joint2D::WorldAnchorA() const { return transform()->TransformPoint(Vec3{anchor_.x, anchor_.y, 0}).xy(); }

// Box2D bodies carry no scale, so the anchor passes through world space. On an owner scaled by 2,
// anchor (1, 0) becomes (2, 0) in the body's frame.
Vec2 Joint2D::LocalAnchorA(const Build& b) const { return FromB2(b.a->GetLocalPoint(ToB2(WorldAnchorA()))); }

Vec2 Joint2D::LocalAnchorB(const Build& b) const {
    if (!b.connected) return connectedAnchor_;  // a world point on the world body
    Vec2 wb = b.connected->transform()->TransformPoint(Vec3{connectedAnchor_.x, connectedAnchor_.y, 0}).xy();
    return FromB2(b.b->GetLocalPoint(ToB2(wb)));
}

float Joint2D::AnchorDistance(const Build& b) const {
    Vec2 wa = WorldAnchorA();
    Vec2 wb = FromB2(b.b->GetWorldPoint(ToB2(LocalAnchorB(b))));
    return std::max(Vec2::Distance(wa, wb), kMinLength);
}

void Joint2D::FillEnds(b2JointDef& d, const Build& b) const {
    d.bodyA = b.a;
    d.bodyB = b.b;
    d.collideConnected = enableCollision_;
}

void Joint2D::FillLocalAnchors(const Build& b, b2Vec2& localA, b2Vec2& localB) const {
    localA = ToB2(LocalAnchorA(b));
    localB = ToB2(LocalAnchorB(b));
}

// Box2D takes these settings only at creation. The old joint goes at once, but the new one waits
// in the queue; configureNext_ is left alone, so automatic values are not taken again.
void Joint2D::MarkRecreate() {
    if (joint_) DestroyJointNow();
    if (!isActiveAndEnabled() || broken_) return;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueJoint(this);
}

// Enabling asks for a fresh configuration, so the pose at this moment becomes the one to hold. A
// broken joint stays out.
void Joint2D::OnEnabled() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || broken_) return;
    w->AddJoint(this);
    configureNext_ = true;
    haveReference_ = false;
    w->QueueJoint(this);
}

void Joint2D::OnDisabled() { Teardown(); }

void Joint2D::Teardown() {
    DestroyJointNow();
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveJoint(this);
}

void Joint2D::DestroyJointNow() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Both lists hold plain pointers to this component, so it must leave them before the ends are
    // forgotten.
    if (bodyA_) EraseValue(bodyA_->joints_, this);
    if (bodyB_) EraseValue(bodyB_->joints_, this);
    bodyA_ = bodyB_ = nullptr;
    if (!joint_) return;
    if (w) {
        w->SetBreakable(this, false);
        b2Joint* j = joint_;
        // Cleared before the Box2D call, so the component no longer refers to a joint being
        // destroyed.
        joint_ = nullptr;
        w->world().DestroyJoint(j);  // wakes both bodies
    }
    joint_ = nullptr;
}

// Queues the component again, so the joint can return with a new body. The earlier reference angle
// is kept.
void Joint2D::OnBodyGone() {
    DestroyJointNow();
    if (!isActiveAndEnabled() || broken_) return;
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->QueueJoint(this);
}

bool Joint2D::ScaleChanged() const {
    if (!joint_ || !RescalesWithEnds()) return false;
    // The scales are those saved in TryCreate, when they were worked into the local anchors.
    return !Close(ScaleOf(bodyA_), scaleA_) || (bodyB_ && !Close(ScaleOf(bodyB_), scaleB_));
}

// Wait means an end has no simulated body yet; Never means the joint cannot be built as things
// stand. Nothing on the component's ends is changed until CreateJoint has succeeded.
Joint2D::CreateResult Joint2D::TryCreate() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (!w || !isActiveAndEnabled() || broken_) return CreateResult::Never;
    if (joint_) return CreateResult::Created;
    Rigidbody2D* own = OwnBodyOf(gameObject());
    if (!own || !own->body_) {
        if (!own && !loggedNoBody_) {
            loggedNoBody_ = true;
            Log::Warning(std::string(TypeName()) + " needs a Rigidbody2D on its own object; it waits for one",
                         gameObject());
        }
        return CreateResult::Wait;
    }
    Rigidbody2D* conn = connectedBody_.Get();
    if (!connectedBody_.IsEmpty() && !conn) return CreateResult::Never;  // the connected body is gone
    if (conn && !conn->body_) return CreateResult::Wait;                 // ... or not simulated now
    if (conn == own) {
        // Logged once; SetConnectedBody clears the flag when it takes another body.
        if (!refusedSelf_) Log::Error("A joint cannot connect a body to itself; refused", gameObject());
        refusedSelf_ = true;
        return CreateResult::Never;
    }
    Build b;
    b.a = own->body_;
    b.b = conn ? conn->body_ : w->worldBody();
    b.owner = own;
    b.connected = conn;
    b.configure = configureNext_;
    if (b.configure) {
        if (autoConfigure_ && UsesConnectedAnchor()) {
            Vec2 wa = WorldAnchorA();
            // Places the connected anchor on the owner's anchor. With that anchor at world (1, 0)
            // and an unrotated, unscaled connected body at (4, 0), the result is (-3, 0).
            connectedAnchor_ = conn ? conn->transform()->InverseTransformPoint(Vec3{wa.x, wa.y, 0}).xy() : wa;
        }
        // Comes after the connected anchor is set, since AnchorDistance reads it.
        AutoConfigure(b);
    }
    float mirror = CommonMirror(own, conn);
    if (b.configure || !haveReference_) {
        // Bodies at 10 and 40 degrees give a reference of 30, held in radians. If their common
        // frame is mirrored before a later rebuild, the kept value becomes -30.
        referenceAngle_ = b.b->GetAngle() - b.a->GetAngle();
        haveReference_ = true;
    } else if (mirror != referenceMirror_) {
        referenceAngle_ = -referenceAngle_;
    }
    referenceMirror_ = mirror;
    configureNext_ = false;
    joint_ = CreateJoint(w->world(), b);
    if (!joint_) return CreateResult::Never;
    // Leads from the Box2D joint back to this component.
    joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    bodyA_ = own;
    bodyB_ = conn;
    own->joints_.push_back(this);
    if (conn) conn->joints_.push_back(this);
    scaleA_ = ScaleOf(own);
    scaleB_ = ScaleOf(conn);
    // Limits set before the joint existed were only stored, so they are registered now.
    w->SetBreakable(this, std::isfinite(breakForce_) || std::isfinite(breakTorque_));
    // Creating a joint does not wake bodies in Box2D; sleeping ends would ignore it.
    b.a->SetAwake(true);
    b.b->SetAwake(true);
    return CreateResult::Created;
}

}  // namespace engine
