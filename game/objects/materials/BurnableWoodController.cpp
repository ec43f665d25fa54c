/*
 * Runs two independent drains on one health value: a saw timer, alive between SawTrigger and
 * SawExit, and a burn timer, alive between StartBurn and StopBurn or Freeze. Both tick into
 * LoseHealth, which hands over to the kind's own Break when nothing is left. isFiring, the burn
 * timer and the fire child change together, so the guards on isFiring keep them in step.
 */
#include "game/objects/materials/BurnableWoodController.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/materials/MaterialParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

void BurnableWoodController::OnCreated() {
    BaseObjectController::OnCreated();
    if (engine::Transform* fire = TransformExt::FindDeep(transform(), MaterialParts::kFireName))
        fireParticle = fire->gameObject();
}

void BurnableWoodController::OnEnabled() {
    BaseObjectController::OnEnabled();
    if (auto tuning = MaterialParts::ReadTuning(objectID, gameObject())) {
        maxHealth = currentHealth = (*tuning)[0];
        markForceTakeDamage = (*tuning)[1];
        markForceBreak = (*tuning)[2];
    } else {
        // Without readable tuning the wood refills to the maximum it already had.
        currentHealth = maxHealth;
    }
    // Disabling stops the timers but leaves isFiring and the fire child as they were. Clearing
    // both here lets wood that was switched off while burning catch fire again.
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
    isFiring = false;
    isBreaked = false;
}

void BurnableWoodController::OnDisabled() {
    BaseObjectController::OnDisabled();
    StopTimers();
}

void BurnableWoodController::OnDestroyed() {
    StopTimers();
    BaseObjectController::OnDestroyed();
}

void BurnableWoodController::StopTimers() {
    tweenBurn.Kill();
    tweenTakeDamage.Kill();
}

void BurnableWoodController::SawTrigger(engine::Vec2 point, engine::GameObject* saw) {
    BaseObjectController::SawTrigger(point, saw);
    if (isBreaked) return;
    tweenTakeDamage.Kill();
    engine::Ref<BurnableWoodController> self(this);
    // Read once per touch: the bite stays the same for every tick until the saw touches again.
    const float damage = SawDamage();
    tweenTakeDamage = engine::Tweens::Timer(
        kTickPeriod,
        [self, damage] {
            if (BurnableWoodController* wood = self.Get()) wood->LoseHealth(damage);
        },
        gameObject());
}

void BurnableWoodController::SawExit(engine::GameObject* saw) {
    BaseObjectController::SawExit(saw);
    tweenTakeDamage.Kill();
}

// Wood already alight ignores a second lighting, so the burn timer isn't restarted and the base
// step isn't repeated. At 8 per 0.2 seconds, 50 health burns away on the seventh tick.
void BurnableWoodController::StartBurn() {
    if (isFiring || isBreaked) return;
    BaseObjectController::StartBurn();
    tweenBurn.Kill();
    engine::Ref<BurnableWoodController> self(this);
    tweenBurn = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (BurnableWoodController* wood = self.Get()) wood->LoseHealth(kBurnDamage);
        },
        gameObject());
    isFiring = true;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(true);
}

void BurnableWoodController::StopBurn() {
    if (!isFiring) return;
    BaseObjectController::StopBurn();
    PutOut();
}

void BurnableWoodController::Freeze() {
    if (!isFiring) return;
    BaseObjectController::Freeze();
    PutOut();
}

// Leaves the saw timer running: putting the fire out doesn't stop a saw that is still cutting.
void BurnableWoodController::PutOut() {
    tweenBurn.Kill();
    isFiring = false;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

// Sets no flag itself. The kind's Break must set isBreaked, or a later loss would call it again.
void BurnableWoodController::LoseHealth(float amount) {
    if (isBreaked) return;
    currentHealth -= amount;
    if (currentHealth <= 0) Break();
}

}  // namespace Tumblewick
