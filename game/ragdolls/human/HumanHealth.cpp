// Health, death, loss of control, revive, erosion and the zombie liquid.
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/bodyparts/BodyPartTomato.h"
#include "game/objects/base/IObjectItem.h"
#include "game/ragdolls/human/HumanController.h"
#include "game/ragdolls/human/HumanInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConstantForce2D.h"

namespace Tumblewick {

// An empty result means low health alone never kills; Dead can still be reached through
// LostControll.
std::optional<float> HumanController::DeathThreshold(MaterialType material) {
    switch (material) {
        case MaterialType::Meat:
        case MaterialType::Plastic:
        case MaterialType::Wood: return 0.75f;
        case MaterialType::Metal: return 0.5f;
        default: return std::nullopt;
    }
}

void HumanController::SetHealth(float value) {
    currentHealth = value;
    // The comparison is strict: Meat with 75 of 100 lives, with 74 it dies. The test of maxHealth
    // keeps a human without a maximum from being divided by zero.
    if (auto threshold = DeathThreshold(bodyMaterial))
        if (maxHealth > 0 && currentHealth / maxHealth < *threshold) Dead();
    // The contains tests keep operator[] from creating targets for a body that has no standing
    // forces. A head default of 98.1 at 80 of 100 health gives a target of 78.48.
    if (dictTargetForceParts.contains(BodyPartType::Head))
        dictTargetForceParts[BodyPartType::Head] = ScaledDefault(BodyPartType::Head);
    if (dictTargetForceParts.contains(BodyPartType::Foot))
        dictTargetForceParts[BodyPartType::Foot] = ScaledDefault(BodyPartType::Foot);
}

void HumanController::Dead() {
    if (isDied) return;
    // Set before anything else so that a nested call from the steps below returns at once.
    isDied = true;
    if (HeldIsMagicWeapon())
        if (IObjectItem* item = HeldItem()) item->HumanDrop();
    StopRevive();
    StopAttack();
    KillStandLoops();
    // Covers every constant force under the object, inactive ones included, not just those in the
    // table.
    for (engine::ConstantForce2D* force : gameObject()->GetComponentsInChildren<engine::ConstantForce2D>(true))
        force->SetEnabled(false);
}

void HumanController::LostControll(float seconds) {
    // A repeated call neither restarts nor extends the countdown; the flag is cleared by
    // ResetLife.
    if (isLostControll) return;
    isLostControll = true;
    AutoAttack(false);
    StepWalk();
    tweenDelayDead.Kill();
    tweenDelayDead = engine::Tweens::DelayedCall(seconds, [this] { DieAfterLostControl(); }, gameObject());
}

// A separate virtual step, so a derived human can change what the end of the countdown does. If
// the human has died meanwhile, Dead returns at once.
void HumanController::DieAfterLostControl() { Dead(); }

void HumanController::StartRevive() {
    engine::Log::Info("Human " + gameObject()->name() + " revives", gameObject());
    for (PartKey key : {PartKey{BodyPartType::Head, true}, PartKey{BodyPartType::Foot, true},
                        PartKey{BodyPartType::Foot, false}})
        if (engine::ConstantForce2D* force = GetConstantForce(key)) {
            // Dead switched off every force; only the head and feet are switched on here. They are
            // zeroed so that values from before the death do not jerk the body when the stand
            // loops start.
            force->SetEnabled(true);
            ClearConstantForce(force);
        }
    StartStandLoops();
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->UnFreeze();
}

// Also called by Dead, so that a revival still running on some part does not carry on after the
// death.
void HumanController::StopRevive() {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->StopAllCorouRevive();
}

void HumanController::StopErode() {
    for (auto& ref : bodyParts)
        if (BaseBodyPartController* part = ref.Get()) part->StopAllCorouErode();
}

void HumanController::InjectZombieLiquid() {
    for (auto& ref : bodyParts) {
        BaseBodyPartController* part = ref.Get();
        if (!part) continue;
        // Each part draws for itself, so about four in five are marked and the number varies from
        // call to call.
        if (engine::Random::Range(0, 100) >= 80) continue;
        const engine::Vec2 point = part->GetRandomPosInTexture();
        part->ApplyEffectToTexture(point, engine::Rgba8{0, 0, 0, 255}, engine::Random::Range(5, 9), 0.6f);
        // The blood appears at the same point as the spot, and the cast is null for parts of other
        // types, which get the spot alone.
        if (auto* flesh = dynamic_cast<BodyPartTomato*>(part)) flesh->SpawnBloodEffectAtPos(point);
    }
}

}  // namespace Tumblewick
