#pragma once
// Base of every joint. Body A is the owner (the body on the joint's own object); body B is the
// connected body, or one shared static world body when there is none. The anchor is in the
// owner's local space (scaled with it); the connected anchor is in the connected body's local
// space, or a world point when there is no connected body.
#include <limits>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;
struct b2JointDef;
struct b2Vec2;

namespace engine {

template <typename T>
class FieldBuilder;

class Rigidbody2D;
class PhysicsWorld;

class Joint2D : public Component {
public:
    static void DescribeFields(FieldBuilder<Joint2D>& f);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Joint2D();
    ~Joint2D() override;

    Rigidbody2D* connectedBody() const;
    const Ref<Rigidbody2D>& connectedBodyRef() const { return connectedBody_; }
    // Refused (with a log line) when it is the owner's own body. Null connects to the world.
    void SetConnectedBody(Rigidbody2D* body);
    void SetConnectedBodyRef(Ref<Rigidbody2D> body) { SetConnectedBody(body.Get()); }

    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 a);
    Vec2 connectedAnchor() const;
    void SetConnectedAnchor(Vec2 a);
    // Computed when the joint is created or re-enabled, so the current relative pose holds.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);

    // Infinite by default. The joint breaks after a step where the reaction force (or torque)
    // is greater than the limit; equal does not break.
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float f);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float t);

    Rigidbody2D* attachedRigidbody() const;
    // Reaction of the last step (zero when not simulated).
    Vec2 reactionForce() const;
    float reactionTorque() const;
    // True while the joint exists in the simulation.
    bool IsSimulated() const;
    bool IsBroken() const { return broken_; }

    // Adds a joint of kind J to owner connected to `connected` (null: the world). A joint from
    // a body to itself is refused: empty handle plus a log line.
    template <typename J>
    static Ref<J> Connect(GameObject* owner, Rigidbody2D* connected) {
        if (!owner) {
            Log::Error("Joint2D::Connect: no owner object");
            return {};
        }
        if (connected && OwnBodyOf(owner) == connected) {
            Log::Error("A joint cannot connect a body to itself; refused", owner);
            return {};
        }
        J* j = owner->AddComponent<J>();
        j->SetConnectedBody(connected);
        return Ref<J>(j);
    }

    void OnEnabled() override;
    void OnDisabled() override;

protected:
    struct Build {
        b2Body* a = nullptr;             // owner body
        b2Body* b = nullptr;             // connected body or the world body
        Rigidbody2D* owner = nullptr;
        Rigidbody2D* connected = nullptr;
        bool configure = false;          // auto-configure values now (creation or re-enable)
    };
    // Per-kind creation; the base fills the common definition fields.
    virtual b2Joint* CreateJoint(b2World& world, const Build& b) = 0;
    // Per-kind values taken from the current pose when auto-configuring.
    virtual void AutoConfigure(const Build&) {}
    // Mass-dependent settings (springs, target joints).
    virtual void OnMassChanged() {}
    // Whether a change of either end's scale recreates the joint.
    virtual bool RescalesWithEnds() const { return true; }
    // Uses the connected anchor (and therefore auto-configures it).
    virtual bool UsesConnectedAnchor() const { return true; }

    // Re-creates the Box2D joint before the next step or query (keeps the reference angle).
    void MarkRecreate();
    // Anchor helpers in the bodies' frames.
    Vec2 WorldAnchorA() const;
    Vec2 LocalAnchorA(const Build& b) const;
    Vec2 LocalAnchorB(const Build& b) const;
    float referenceAngle() const { return referenceAngle_; }  // radians
    // Fills what every kind's definition shares: both bodies and enableCollision.
    void FillEnds(b2JointDef& d, const Build& b) const;
    // ... and, for kinds with an anchor on each body, the two local anchors.
    template <typename Def>
    void FillAnchoredEnds(Def& d, const Build& b) const {
        FillEnds(d, b);
        FillLocalAnchors(b, d.localAnchorA, d.localAnchorB);
    }
    void FillLocalAnchors(const Build& b, b2Vec2& localA, b2Vec2& localB) const;
    // The shortest length a distance or spring joint takes.
    static constexpr float kMinLength = 0.005f;
    // Distance between the world anchors in the current pose, at least kMinLength.
    float AnchorDistance(const Build& b) const;
    // For a length setter: false when refused (non-finite); a length below kMinLength is
    // raised to it with a log line.
    bool AcceptLength(const char* what, float& d) const;
    bool Refuse(const char* what, bool finite) const;
    // True (with a log line naming the setter) when v is not finite or below zero.
    bool RefuseNegative(const char* what, float v) const;
    // Wakes both ends after a change of a running joint.
    static void WakeEnds(b2Joint* j);
    // Sets a running spring's stiffness and damping from a frequency and damping ratio and
    // the masses of both ends (nothing when j is null).
    template <typename J>
    static void ApplySpring(J* j, float frequency, float dampingRatio) {
        if (!j) return;
        float k = 0, c = 0;
        SpringConstants(j, frequency, dampingRatio, k, c);
        j->SetStiffness(k);
        j->SetDamping(c);
    }
    // A spring setting (frequency, damping ratio): refused when negative or not finite, else
    // stored and applied through OnMassChanged.
    void SetSpringValue(const char* what, float v, float& field);
    static void SpringConstants(b2Joint* j, float frequency, float dampingRatio, float& stiffness, float& damping);
    b2Joint* joint() const { return joint_; }
    // Flushes pending work so reads see the joint as it will be simulated.
    void SyncPending() const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    enum class CreateResult { Created, Wait, Never };
    static Rigidbody2D* OwnBodyOf(GameObject* g);
    CreateResult TryCreate();
    void DestroyJointNow();
    void OnBodyGone();
    bool ScaleChanged() const;
    void Teardown();

    Ref<Rigidbody2D> connectedBody_;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    float breakForce_ = kInfinity;
    float breakTorque_ = kInfinity;

    b2Joint* joint_ = nullptr;
    Rigidbody2D* bodyA_ = nullptr;
    Rigidbody2D* bodyB_ = nullptr;
    float referenceAngle_ = 0;
    // Mirroring of the two ends' common frame when the reference angle was taken: mirroring
    // that frame later (turning a ragdoll round) mirrors the relative angle, so the kept
    // reference angle is mirrored with it.
    float referenceMirror_ = 1;
    bool haveReference_ = false;
    bool configureNext_ = true;
    bool queued_ = false;
    bool broken_ = false;
    bool breakQueued_ = false;
    bool refusedSelf_ = false;
    bool loggedNoBody_ = false;
    Vec2 scaleA_{1, 1}, scaleB_{1, 1};
};

}  // namespace engine
