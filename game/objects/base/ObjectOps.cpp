/*
 * Applies pinning, highlighting, scale signs, state lookups and camera follow to fields that the
 * caller owns and passes in, keeping nothing between calls.
 */
#include "game/objects/base/ObjectOps.h"
#include <cmath>
#include "game/core/startup/GameMgr.h"
#include "game/world/GameplayMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tumblewick::ObjectOps {

void DestroyJoint(engine::Joint2D* joint) {
    if (!joint) return;
    joint->SetEnabled(false);
    engine::Destroy(joint);
}

void Pin(engine::GameObject* self, ActionStates& states, engine::Ref<engine::FixedJoint2D>& pin, bool on) {
    states.Set(ObjectAction::Freeze, on);
    if (on) {
        // The state above is written even when a joint exists, but a repeated pin stops here: a
        // second joint would overwrite the reference to the first, and unpinning could then no
        // longer reach it.
        if (pin) return;
        engine::Ref<engine::FixedJoint2D> joint = engine::Joint2D::Connect<engine::FixedJoint2D>(self, nullptr);
        if (engine::FixedJoint2D* j = joint.Get()) j->SetEnableCollision(true);
        pin = joint;
        return;
    }
    DestroyJoint(pin.Get());
    // Emptied at once, so that pinning again in the same frame makes a new joint without depending
    // on the one awaiting destruction.
    pin.Reset();
}

void ShowHighlight(engine::GameObject* highlight, engine::Rgba8 color) {
    if (!highlight || highlight->activeSelf()) return;
    highlight->SetActive(true);
    if (auto* r = highlight->GetComponent<engine::SpriteRenderer>()) r->SetColor32(color);
}

void HideHighlight(engine::GameObject* highlight) {
    if (highlight && highlight->activeSelf()) highlight->SetActive(false);
}

void ForceSetScale(engine::Transform* t, bool positiveX, bool positiveY) {
    // Only the x size counts; the old y and z are discarded. Scale (-2, 5, 1) with positiveX true
    // and positiveY false becomes (2, -2, 1).
    const float m = std::fabs(t->localScale().x);
    t->SetLocalScale(engine::Vec3{positiveX ? m : -m, positiveY ? m : -m, 1});
}

bool StateOf(const ActionStates& states, ObjectAction action) {
    // An action missing from the table reads as off.
    const bool* on = states.Find(action);
    return on && *on;
}

float GravityOf(const engine::Rigidbody2D* body) { return body ? body->gravityScale() : 0; }
float MassOf(const engine::Rigidbody2D* body) { return body ? body->mass() : 0; }

void CameraFollow(ActionStates& states, bool on) {
    states.Set(ObjectAction::CameraFollow, on);
    if (on) return;
    GameMgr* game = GameMgr::instance;
    if (GameplayMgr* world = game ? game->gameplayMgr.Get() : nullptr) world->DisableCamFollow();
}

}  // namespace Tumblewick::ObjectOps
