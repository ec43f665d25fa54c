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
    BaseObjectController::OnCreated();
    trContainLeaf = TransformExt::FindDeep(transform(), MaterialParts::kLeavesName);
    if (engine::Transform* fire = TransformExt::FindDeep(transform(), MaterialParts::kFireName))
        fireParticle = fire->gameObject();
}

void TreeController::OnEnabled() {
    BaseObjectController::OnEnabled();
    if (auto tuning = MaterialParts::ReadTuning(objectID, gameObject())) {
        maxHealth = currentHealth = (*tuning)[0];
        markForceTakeDamage = (*tuning)[1];
        markForceBreak = (*tuning)[2];
    } else {
        currentHealth = maxHealth;
    }
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
    isFiring = false;
    isBreaked = false;
}

void TreeController::OnDisabled() {
    BaseObjectController::OnDisabled();
    StopTimers();
}

void TreeController::OnDestroyed() {
    StopTimers();
    BaseObjectController::OnDestroyed();
}

void TreeController::StopTimers() {
    tweenBurn.Kill();
    tweenTakeDamage.Kill();
}

void TreeController::OnContactBegin(const engine::Collision2D& collision) {
    if (GameUtils::GetCollisionImpulse(collision).Length() > kBreakImpulse) Break();
}

void TreeController::SawTrigger(engine::Vec2 point, engine::GameObject* saw) {
    BaseObjectController::SawTrigger(point, saw);
    if (isBreaked) return;
    tweenTakeDamage.Kill();
    engine::Ref<TreeController> self(this);
    tweenTakeDamage = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (TreeController* tree = self.Get()) tree->LoseHealth(kSawDamage);
        },
        gameObject());
}

void TreeController::SawExit(engine::GameObject* saw) {
    BaseObjectController::SawExit(saw);
    tweenTakeDamage.Kill();
}

void TreeController::StartBurn() {
    if (isFiring || isBreaked) return;
    BaseObjectController::StartBurn();
    tweenBurn.Kill();
    engine::Ref<TreeController> self(this);
    tweenBurn = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (TreeController* tree = self.Get()) tree->LoseHealth(kBurnDamage);
        },
        gameObject());
    isFiring = true;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(true);
}

void TreeController::StopBurn() {
    if (!isFiring) return;
    BaseObjectController::StopBurn();
    PutOut();
}

void TreeController::Freeze() {
    if (!isFiring) return;
    BaseObjectController::Freeze();
    PutOut();
}

void TreeController::PutOut() {
    tweenBurn.Kill();
    isFiring = false;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void TreeController::TakeDamage(float damage, engine::Vec2, DamageType type) {
    if (isBreaked) return;
    if (damage > markForceBreak) {
        Break();
        return;
    }
    LoseHealth(damage);
    if (isBreaked) return;
    if (type == DamageType::Explosion) FallLeaves(engine::Random::Range(3, 8));
    else if (type == DamageType::Bullet) FallLeaves(engine::Random::Range(1, 3));
}

void TreeController::LoseHealth(float amount) {
    if (isBreaked) return;
    currentHealth -= amount;
    if (currentHealth <= 0) Break();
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
