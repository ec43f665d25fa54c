#include "game/ragdolls/bodyparts/BodyPartZombie.h"

namespace Tumblewick {

void BodyPartZombie::OnCreated() { BodyPartTomato::OnCreated(); }
void BodyPartZombie::OnStarted() { BodyPartTomato::OnStarted(); }
void BodyPartZombie::TakeDamage(float d, engine::Vec2 p, DamageType t) { BaseBodyPartController::TakeDamage(d, p, t); }
void BodyPartZombie::ContactDamage(float, engine::Vec2) {}
bool BodyPartZombie::KillsOnTear() const { return false; }
void BodyPartZombie::OnPartTorn() {}

TW_REGISTER_COMPONENT(BodyPartZombie)

}  // namespace Tumblewick
