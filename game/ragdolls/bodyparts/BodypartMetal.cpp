#include "game/ragdolls/bodyparts/BodypartMetal.h"

namespace Tumblewick {

void BodypartMetal::OnCreated() { BaseBodyPartController::OnCreated(); materialType = MaterialType::Metal; }
void BodypartMetal::OnContactBegin(const engine::Collision2D& c) { BaseBodyPartController::OnContactBegin(c); }
void BodypartMetal::TakeDamage(float d, engine::Vec2 p, DamageType t) { BaseBodyPartController::TakeDamage(d, p, t); }
void BodypartMetal::BleedingEffect(engine::Vec2 p, int c, float s) { BaseBodyPartController::BleedingEffect(p, c, s); }
void BodypartMetal::SawTrigger(engine::Vec2, engine::GameObject*) {}
void BodypartMetal::InjectAcid(engine::Vec3) {}
void BodypartMetal::SpawnOilEffectAtPos(engine::Vec2) {}
void BodypartMetal::DisableCollider() {}

TW_REGISTER_COMPONENT(BodypartMetal)

}  // namespace Tumblewick
