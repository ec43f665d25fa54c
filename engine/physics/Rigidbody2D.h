#pragma once
// A simulated body. Colliders on this object and on descendants without a body of their own
// attach to it. Angles are degrees, angular speeds degrees per second.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"

class b2Body;

namespace engine {

template <typename T>
class FieldBuilder;

class Collider2D;
class Joint2D;
class PhysicsWorld;

TW_ENUM(RigidbodyType2D, Dynamic, Kinematic, Static)
TW_ENUM(ForceMode2D, Force, Impulse)

class Rigidbody2D final : public Component {
public:
    static void DescribeFields(FieldBuilder<Rigidbody2D>& f);
    Rigidbody2D();
    ~Rigidbody2D() override;
    const char* TypeName() const override { return "Rigidbody2D"; }

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);

    // Mass is a plain field (1 by default) unless autoMass derives it from collider density.
    float mass() const;
    void SetMass(float mass);
    bool autoMass() const { return autoMass_; }
    void SetAutoMass(bool on);
    // Rotational inertia about the centre of mass.
    float inertia() const;
    // Centre of mass in the body's frame and in world space.
    Vec2 centerOfMass() const;
    Vec2 worldCenterOfMass() const;

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float linearDrag() const { return linearDrag_; }
    void SetLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    // Continuous collision: a flagged body is swept against everything it can hit, so it does
    // not pass through thin walls at speed. Unflagged bodies are discrete (cheaper).
    bool isBullet() const { return bullet_; }
    void SetBullet(bool on);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The origin of the body's object (not the centre of mass).
    Vec2 position() const;
    void SetPosition(Vec2 p);
    // Unwrapped: 725 after two turns and a bit.
    float rotation() const;
    void SetRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque in degree-based units (like every angle of the API): an angular impulse t changes
    // the angular speed by t / inertia degrees per second.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // True while the body takes part in the simulation.
    bool IsSimulated() const { return body_ != nullptr; }
    // The colliders attached to this body right now.
    std::vector<Collider2D*> GetAttachedColliders() const;

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class Joint2D;
    friend class ConstantForce2D;
    void Teardown();
    void ApplyMassNow();
    bool WritesRefused(const char* what, bool finite) const;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    bool autoMass_ = false;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    bool bullet_ = false;
    // Held until the body exists.
    Vec2 velocity_{};
    float angularVelocity_ = 0;

    // --- simulation state ---
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    std::vector<Joint2D*> joints_;
    Rigidbody2D* parentBody_ = nullptr;  // nearest ancestor body (writeback order)
    int depth_ = 0;
    bool massDirty_ = false;
    bool awakeBeforeStep_ = false;
    bool wroteBack_ = false;
    float derivedMass_ = 1;
    float inertia_ = 0;
    // Drawing between steps: the Box2D pose before and after the last step that moved the
    // body (angles in radians), and the world rotation then written to the transform, to
    // notice game code moving it since.
    Vec2 stepFrom_{};
    float stepFromAngle_ = 0;
    Vec2 stepTo_{};
    float stepToAngle_ = 0;
    float writtenRotation_ = 0;
};

}  // namespace engine
