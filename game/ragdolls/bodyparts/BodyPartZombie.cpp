/*
 * Replaces the flesh part's rules for blows, death and torn joints with the zombie's. Damage goes
 * to the human first, and only a drained head or torso part then kills. The same head-or-torso
 * test decides whether a torn hinge is fatal, while a torn lower leg or foot redirects the human's
 * pull-down target.
 */
#include "game/ragdolls/bodyparts/BodyPartZombie.h"
#include "game/ragdolls/bodyparts/BodyPartNames.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {
namespace {

bool IsTorsoOrHead(BodyPartType t) {
    return t == BodyPartType::Head || t == BodyPartType::UpperBody || t == BodyPartType::MiddleBody ||
           t == BodyPartType::LowerBody;
}

}  // namespace

void BodyPartZombie::OnCreated() {
    BodyPartTomato::OnCreated();
    CreateFreezeOverlay();
}

void BodyPartZombie::OnStarted() {
    // The overlay was built at creation.
    BaseBodyPartController::OnStarted();
}

void BodyPartZombie::ContactDamage(float impulse, engine::Vec2 point) {
    // An impulse of 100 gives 50 damage and no painted wound; above 300 the blow also leaves one.
    if (impulse > kZombieDamageImpulse) TakeDamage(impulse * kZombieContactFactor, point, DamageType::Trigger);
    if (impulse > kZombieWoundImpulse) ApplyEffectToTexture(point, kWoundColorContact, 5, 0.8f);
}

void BodyPartZombie::TakeDamage(float damage, engine::Vec2 point, DamageType type) {
    HumanController* human = TakeDamageToHuman(damage, point, type);
    // Health is read after the damage has been applied. A drained limb does not kill here.
    if (human && IsTorsoOrHead(bodyType) && currentHealth <= 0) human->Dead();
}

bool BodyPartZombie::KillsOnTear() const { return IsTorsoOrHead(bodyType); }

void BodyPartZombie::OnPartTorn() {
    HumanController* human = humanController.Get();
    if (!human) return;
    const BodyPartType above = bodyType == BodyPartType::LowerLeg ? BodyPartType::UpperLeg
                             : bodyType == BodyPartType::Foot     ? BodyPartType::LowerLeg
                                                                  : bodyType;
    // Other parts, the upper leg included, leave the targets alone. A torn back foot sets
    // targetPullDown2 to the back lower leg.
    if (above == bodyType) return;
    const std::string& name = gameObject()->name();
    // Each side's pull-down moves to the same side's remaining leg.
    if (name == BodyPartNames::kLowerLegBack || name == BodyPartNames::kFootBack)
        human->targetPullDown2 = PartKey{above, false};
    else
        human->targetPullDown1 = PartKey{above, true};
}

TW_REGISTER_COMPONENT(BodyPartZombie)

}  // namespace Tumblewick
