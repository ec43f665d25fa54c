/*
 * Strikes, bullets and blasts all lead to Shatter, which puts the effect in place and takes the
 * pane out of the world.
 */
#include "game/objects/materials/GlassObjectController.h"
#include "game/core/utils/GameUtils.h"
#include "game/objects/materials/MaterialParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"

namespace Tumblewick {

// A pane that comes back from a pool can shatter again.
void GlassObjectController::OnEnabled() {
    BaseObjectController::OnEnabled();
    isBreaked = false;
}

void GlassObjectController::OnContactBegin(const engine::Collision2D& collision) {
    // An impulse of exactly 110 leaves the pane whole.
    if (GameUtils::GetCollisionImpulse(collision).Length() > kShatterImpulse) Shatter();
}

void GlassObjectController::TakeDamage(float, engine::Vec2, DamageType type) {
    if (type == DamageType::Bullet || type == DamageType::Explosion) Shatter();
}

void GlassObjectController::Shatter() {
    if (isBreaked) return;
    isBreaked = true;
    engine::Transform* t = transform();
    // The effect is placed before the pane leaves, while its transform can still be read. Without
    // a template the pane goes all the same.
    if (engine::GameObject* effect = MaterialParts::SpawnEffect(PrefabKey::GlassBreakEffect, t->position(), t->rotation()))
        effect->transform()->SetLocalScale(t->lossyScale());
    MaterialParts::LeaveWorld(gameObject());
}

TW_REGISTER_COMPONENT(GlassObjectController)

}  // namespace Tumblewick
