/*
 * Registers a conveyor with the physics world while enabled and points the object's colliders back
 * at it. The registered_ flag pairs each registration with one removal, whether that comes from
 * OnDisabled or the destructor.
 */
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/resources/ComponentRegistry.h"
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void SurfaceEffector2D::DescribeFields(FieldBuilder<SurfaceEffector2D>& f) {
    f.TypeName("SurfaceEffector2D");
    f.Property("speed", &SurfaceEffector2D::speed, &SurfaceEffector2D::SetSpeed);
}
TW_REGISTER_COMPONENT(SurfaceEffector2D)


SurfaceEffector2D::~SurfaceEffector2D() {
    if (registered_) {
        Link(false);
        if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveEffector(this);
    }
}

void SurfaceEffector2D::SetSpeed(float s) {
    if (!std::isfinite(s)) {
        Log::Warning("SurfaceEffector2D.SetSpeed: non-finite value refused", gameObject());
        return;
    }
    speed_ = s;
}

void SurfaceEffector2D::Link(bool on) {
    if (!gameObject()) return;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) {
        // The last effector linked wins. Unlinking clears only pointers to this one, so another
        // effector that has taken over a collider keeps it.
        if (on) c->effector_ = this;
        else if (c->effector_ == this) c->effector_ = nullptr;
    }
}

void SurfaceEffector2D::OnEnabled() {
    PhysicsWorld* w = PhysicsWorld::Get();
    // Without a world the flag stays false, and a later OnDisabled then has nothing to undo.
    if (!w || registered_) return;
    w->AddEffector(this);
    registered_ = true;
    Link(true);
}

void SurfaceEffector2D::OnDisabled() {
    if (!registered_) return;
    Link(false);
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RemoveEffector(this);
    registered_ = false;
}

}  // namespace engine
