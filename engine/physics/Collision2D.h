#pragma once
// Contact and trigger event data handed to OnContactBegin/OnContactEnd and
// OnTriggerEntered/OnTriggerExited. Everything is copied out of the physics world when the
// event is recorded: no Box2D pointer ever reaches a handler.
#include <array>
#include <string>
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards this one.
    Vec2 normal;
    float normalImpulse = 0;
    float tangentImpulse = 0;
    bool operator==(const ContactPoint2D&) const = default;
};

struct Collision2D {
    static constexpr int kMaxPoints = 8;

    Ref<Collider2D> collider;       // this side's collider
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;     // this side's body (empty for a collider without a body)
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's object, or the other collider's object when it has no body.
    Ref<GameObject> gameObject;
    // The other body's linear velocity minus this body's, both before the solver ran.
    Vec2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, kMaxPoints> contacts{};

    const ContactPoint2D& GetContact(int i) const;
    // Tags of the two colliders' own objects, read when the handler asks ("" once gone).
    const std::string& tag() const;
    const std::string& otherTag() const;
    bool CompareOtherTag(const std::string& t) const { return otherTag() == t; }
};

struct Trigger2D {
    Ref<Collider2D> collider;       // this side's collider
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> otherRigidbody;
    // The other body's object, or the other collider's object when it has no body.
    Ref<GameObject> gameObject;

    const std::string& tag() const;
    const std::string& otherTag() const;
    bool CompareOtherTag(const std::string& t) const { return otherTag() == t; }
};

}  // namespace engine
