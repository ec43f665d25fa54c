/*
 * Decides whether a hit fells the tree outright or wears down its health, and shakes leaves loose.
 * Strikes go straight to Break(), while damage meets the break limit first and LoseHealth() next.
 * isBreaked makes felling happen once and stops later damage. The leaf container must be found at
 * creation, or no leaves fall.
 */
#include "game/objects/materials/TreeController.h"
#include <vector>
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/materials/MaterialParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"

namespace Tumblewick {

void TreeController::OnCreated() {
    BurnableWoodController::OnCreated();
    trContainLeaf = TransformExt::FindDeep(transform(), MaterialParts::kLeavesName);
}

void TreeController::OnContactBegin(const engine::Collision2D& collision) {
    if (GameUtils::GetCollisionImpulse(collision).Length() > kBreakImpulse) Break();
}

void TreeController::TakeDamage(float damage, engine::Vec2, DamageType type) {
    if (isBreaked) return;
    if (damage > markForceBreak) {
        Break();
        return;
    }
    LoseHealth(damage);
    // LoseHealth() may have felled the tree, and a felled tree sheds no leaves.
    if (isBreaked) return;
    if (type == DamageType::Explosion) FallLeaves(engine::Random::Range(3, 8));
    else if (type == DamageType::Bullet) FallLeaves(engine::Random::Range(1, 3));
}

void TreeController::Break() {
    if (isBreaked) return;
    isBreaked = true;
    StopTimers();
    engine::Transform* t = transform();
    if (engine::GameObject* effect = MaterialParts::SpawnEffect(PrefabKey::TreeBreakParticle, t->position(), t->rotation()))
        effect->transform()->SetLocalScale(t->localScale());
    MaterialParts::LeaveWorld(gameObject());
}

void TreeController::FallLeaves(int n) {
    engine::Transform* container = trContainLeaf.Get();
    if (!container || n <= 0) return;
    const engine::Vec3 scale = transform()->localScale();
    // Iterates over a copy, so switching leaves off or spawning effects cannot disturb the loop.
    // Hidden leaves do not count: with n = 2 and the first leaf already hidden, the second and
    // third fall.
    std::vector<engine::GameObject*> leaves(container->gameObject()->children());
    for (engine::GameObject* leaf : leaves) {
        if (n <= 0) break;
        if (!leaf->activeSelf()) continue;
        leaf->SetActive(false);
        if (engine::GameObject* effect =
                MaterialParts::SpawnEffect(PrefabKey::LeafBreakEffect, leaf->transform()->position(), 0))
            effect->transform()->SetLocalScale(scale);
        --n;
    }
}

TW_REGISTER_COMPONENT(TreeController)

}  // namespace Tumblewick
