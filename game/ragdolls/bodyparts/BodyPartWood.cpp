#include "game/ragdolls/bodyparts/BodyPartWood.h"

namespace Tumblewick {

void BodyPartWood::OnCreated() { BaseBodyPartController::OnCreated(); materialType = MaterialType::Wood; }
void BodyPartWood::OnContactBegin(const engine::Collision2D& c) { BaseBodyPartController::OnContactBegin(c); }
void BodyPartWood::OnJointBroken(engine::Joint2D& j) { BaseBodyPartController::OnJointBroken(j); }
void BodyPartWood::TakeDamage(float d, engine::Vec2 p, DamageType t) { BaseBodyPartController::TakeDamage(d, p, t); }
void BodyPartWood::BleedingEffect(engine::Vec2 p, int c, float s) { BaseBodyPartController::BleedingEffect(p, c, s); }
void BodyPartWood::SawTrigger(engine::Vec2, engine::GameObject*) {}
void BodyPartWood::StartBurn(BaseBodyPartController*) {}
void BodyPartWood::StopBurn() {}
void BodyPartWood::InjectAcid(engine::Vec3) {}
engine::Routine BodyPartWood::CreateBurnRoutine() { co_return; }
void BodyPartWood::HideFireEffect() {}
void BodyPartWood::DisableCollider() {}

TW_REGISTER_COMPONENT(BodyPartWood)

}  // namespace Tumblewick
