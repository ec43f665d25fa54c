/*
 * Answers the tag and contact lookups of recorded events. Both fall back to a static empty object,
 * so a handler still gets a valid reference when the collider is gone or the index is negative or
 * not below contactCount.
 */
#include "engine/physics/Collision2D.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
const std::string& TagOf(const Ref<Collider2D>& c) {
    static const std::string none;
    Collider2D* p = c.Get();
    return p && p->gameObject() ? p->gameObject()->tag() : none;
}
}  // namespace

const ContactPoint2D& Collision2D::GetContact(int i) const {
    static const ContactPoint2D none{};
    return i >= 0 && i < contactCount ? contacts[static_cast<size_t>(i)] : none;
}
const std::string& Collision2D::tag() const { return TagOf(collider); }
const std::string& Collision2D::otherTag() const { return TagOf(otherCollider); }
const std::string& Trigger2D::tag() const { return TagOf(collider); }
const std::string& Trigger2D::otherTag() const { return TagOf(otherCollider); }

}  // namespace engine
