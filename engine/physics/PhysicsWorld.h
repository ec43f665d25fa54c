#pragma once
// Engine side: the one b2World and everything the physics components share — the object
// registry, the lists of pending work (attachments, teleports, joints, masses), contact pair
// bookkeeping and the event queue. Game code uses the components and Physics2D instead.
#include <array>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include <box2d/box2d.h>
#include <box2d/b2_distance.h>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class ConstantForce2D;
class SurfaceEffector2D;

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

// Forces, impulses and speeds beyond this would overflow inside the solver (an infinite speed
// turns into NaN when Box2D clamps it), so they are refused like non-finite ones.
inline constexpr float kMaxPhysicsMagnitude = 1e20f;
inline bool UsableMagnitude(float v) { return std::isfinite(v) && std::fabs(v) < kMaxPhysicsMagnitude; }
// v with each unusable component replaced by current's.
inline Vec2 KeepUsable(Vec2 current, Vec2 v) {
    return {UsableMagnitude(v.x) ? v.x : current.x, UsableMagnitude(v.y) ? v.y : current.y};
}

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    // Null while no physics module is booted.
    static PhysicsWorld* Get() { return instance_; }
    static void Create();
    static void Destroy();

    b2World& world() { return *world_; }
    b2Body* worldBody() const { return worldBody_; }
    float lastStepDelta() const { return lastDelta_; }

    // --- settings that outlive a world (read when one is created) ---
    static std::array<uint32_t, 32>& Matrix();
    static Vec2& GravitySetting();
    void RefilterLayers(int a, int b);

    // --- registry of live physics components per object ---
    struct ObjectEntry {
        Rigidbody2D* body = nullptr;
        std::vector<Collider2D*> colliders;
        std::vector<Joint2D*> joints;
        bool Empty() const { return !body && colliders.empty() && joints.empty(); }
    };
    ObjectEntry* Entry(const GameObject* g);
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void AddJoint(Joint2D* j);
    void RemoveJoint(Joint2D* j);
    void AddConstantForce(ConstantForce2D* f);
    void RemoveConstantForce(ConstantForce2D* f);
    void AddEffector(SurfaceEffector2D* e);
    void RemoveEffector(SurfaceEffector2D* e);
    void SetBreakable(Joint2D* j, bool on);
    // Hierarchy hooks.
    void OnParentChanged(GameObject& g);
    void OnLayerChanged(GameObject& g);

    // --- pending work, done by Flush before each step and each query ---
    void QueueAttach(Collider2D* c);
    void QueueJoint(Joint2D* j);
    void QueueMass(Rigidbody2D* rb);
    void MarkTransformDirty(GameObject& g);
    void Flush();

    // --- the step ---
    void FixedStep(float dt);
    void Dispatch();
    // Whether the last step ran Box2D's continuous (time-of-impact) pass: only when an awake
    // flagged body could pass through something within the step.
    bool lastStepContinuous() const { return world_->GetContinuousPhysics(); }
    // Flagged (bullet) bodies that are simulated.
    void SetBulletListed(Rigidbody2D* rb, bool on);
    size_t bulletCount() const { return bullets_.size(); }

    // --- drawing between steps ---
    // Gives each body that moved in the last step the draw shift of the pose between its last
    // two step poses, by the step fraction the clock has reached. At time scale 0 the drawn
    // pose holds. A body that game code moved since its step is drawn where it now is.
    void PrepareDraw();
    // Prepares again when poses were written since the last PrepareDraw (cheap otherwise).
    void RefreshDraw() {
        if (poseWrites_ != preparedWrites_) PrepareDraw();
    }
    // Game code wrote a pose (transform or body).
    void NotePoseWrite() { ++poseWrites_; }

    // --- fixture removal outside the step: pairs end at once, or wait for the next step when
    // the fixtures are about to be rebuilt (a pair that still touches then reports nothing) ---
    class RemovalScope {
    public:
        RemovalScope(PhysicsWorld& w, bool rebuild) : w_(w), old_(w.rebuilding_) { w.rebuilding_ = rebuild; }
        ~RemovalScope() { w_.rebuilding_ = old_; }
    private:
        PhysicsWorld& w_;
        bool old_;
    };
    // Ends every pair of a collider that is leaving the simulation (held pairs included).
    void EndPairsOf(Collider2D* c);

    // Box2D callbacks: they only record.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // The collider's layer, kept in the fixture's (otherwise unused) Box2D filter data.
    static unsigned LayerOf(const b2Fixture* f) { return f->GetFilterData().categoryBits & 31u; }
    // Layer, trigger and ignore-list test of a query, reading the fixture first.
    static bool Accepts(const b2Fixture* f, const QueryFilter2D& q) {
        if (!((q.layerMask >> LayerOf(f)) & 1u)) return false;
        if (!q.includeTriggers && f->IsSensor()) return false;
        return q.ignore.empty() || Accepts(ColliderOf(f), q);
    }
    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // Query scratch stamp (dedupes colliders with several fixtures).
    uint32_t NextQueryStamp() { return ++queryStamp_; }
    // Query helpers for Physics2D.
    static bool Accepts(const Collider2D* c, const QueryFilter2D& f);
    static RaycastHit2D MakeHit(Collider2D* c, Vec2 point, Vec2 normal, float distance, float fraction);
    static uint32_t& StampOf(Collider2D* c);
    static const std::vector<b2Fixture*>& FixturesOf(const Collider2D* c);
    const b2BroadPhase& broadPhase() const { return world_->GetContactManager().m_broadPhase; }

    // Pose helpers: the body frame of an object (world position and unwrapped z angle).
    static b2Transform FrameOf(const Transform& t);
    // The angle a body on this object has, in degrees, unwrapped: the angle of the object's
    // drawn x axis with its own scale left out. Under a mirrored ancestor a local turn shows
    // the other way round, so each local z counts with the sign of its parent's mirroring.
    // Without mirroring this is the plain world z rotation.
    static float BodyAngleOf(const Transform& t);
    // The unwrapped world z rotation to store on the transform so that BodyAngleOf gives
    // `bodyDegrees` (the inverse of BodyAngleOf, for writing physics poses back).
    static float RotationForBodyAngle(const Transform& t, float bodyDegrees);

private:
    PhysicsWorld();
    ~PhysicsWorld() override;

    struct PairKey {
        uint64_t a, b;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const noexcept { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
    };
    struct Pair {
        Ref<Collider2D> a, b;  // a has the lower creation serial
        int touching = 0;
        bool sensor = false;
        bool held = false;
        int beginEvent = -1;   // index into events_ while the begin is still filling
        uint64_t beginStep = 0;
    };
    enum class EventKind : uint8_t { ContactBegin, ContactEnd, TriggerEnter, TriggerExit };
    struct Side {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> body;
        Ref<GameObject> object;      // the collider's own object
        Ref<GameObject> bodyObject;  // the body's object, or the collider's own object
    };
    struct Event {
        EventKind kind;
        Side a, b;
        Vec2 relativeVelocity;  // b's minus a's
        int pointCount = 0;
        std::array<ContactPoint2D, Collision2D::kMaxPoints> points;  // normals from a towards b
        std::array<b2Contact*, 4> sources{};  // contacts that added points (only during a step)
        std::array<int, 4> sourceFirst{};
        int sourceCount = 0;
        uint8_t filled = 0;  // sources whose impulses are in
    };

    static PairKey KeyOf(const Collider2D* x, const Collider2D* y);
    Side SideOf(Collider2D* c) const;
    void RecordEnd(Pair& p);
    void AddBeginPoints(Event& e, b2Contact* c, bool flipped);
    void ErasePair(std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it);
    void ResolveHeldPairs();
    void Deliver(const Event& e);
    void DeliverSide(const Event& e, bool sideA);
    void DeliverBreak(Joint2D* j);
    void ProcessDirty(GameObject& g);
    void SortBodies();
    void ApplyForcesAndEffectors();
    void WriteBack();
    void CheckBreaks(float dt);
    bool ContinuousWanted(float dt);
    bool MayPassThrough(const b2Body* b, float dt);
    void KeepOutOfSweep(b2Contact* c);
    bool MarkedBegin(const b2Contact* c) const {
        size_t h = (reinterpret_cast<uintptr_t>(c) >> 4) & (kBeginBits - 1);
        return beganBits_[h];
    }

    static inline PhysicsWorld* instance_ = nullptr;

    std::unique_ptr<b2World> world_;
    b2Body* worldBody_ = nullptr;
    float lastDelta_ = 0.02f;
    uint64_t stepCounter_ = 0;
    uint32_t queryStamp_ = 0;

    std::unordered_map<const GameObject*, ObjectEntry> objects_;
    std::vector<Rigidbody2D*> bodies_;  // parents before children once sorted
    std::vector<ConstantForce2D*> forces_;
    std::vector<SurfaceEffector2D*> effectors_;
    std::vector<Joint2D*> breakables_;
    std::vector<Rigidbody2D*> bullets_;
    bool keepOutOfSweep_ = false;      // during a step with the continuous pass
    std::vector<b2Contact*> sweptOut_;  // contacts switched off for that pass
    bool orderDirty_ = true;

    std::vector<Rigidbody2D*> moving_;  // moved in the last step (drawn between step poses)
    float lastAlpha_ = 0;
    bool holding_ = false;
    uint64_t poseWrites_ = 0, preparedWrites_ = ~uint64_t{0}, writesAtStep_ = 0;

    bool pending_ = false;
    bool flushing_ = false;
    std::vector<WeakRef> attachQueue_;
    std::vector<WeakRef> jointQueue_;
    std::vector<WeakRef> massQueue_;
    std::vector<WeakRef> waitingJoints_;
    std::vector<WeakRef> dirtyObjects_;
    std::unordered_set<uint64_t> dirtySet_;
    std::vector<WeakRef> scratch_;

    std::unordered_map<PairKey, Pair, PairKeyHash> pairs_;
    bool rebuilding_ = false;
    bool heldPairs_ = false;
    std::vector<Event> events_;
    std::vector<Event> dispatching_;
    std::vector<WeakRef> breaks_;
    std::vector<WeakRef> breaksDispatching_;
    bool dispatchingNow_ = false;

    static constexpr size_t kBeginBits = 4096;
    std::bitset<kBeginBits> beganBits_;
    std::vector<std::pair<b2Contact*, int>> beganThisStep_;  // contact -> event index
};

}  // namespace engine
