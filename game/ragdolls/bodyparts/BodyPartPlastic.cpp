#include "game/ragdolls/bodyparts/BodyPartPlastic.h"

namespace Tumblewick {

void BodyPartPlastic::OnCreated() { BaseBodyPartController::OnCreated(); materialType = MaterialType::Plastic; }
void BodyPartPlastic::OnContactBegin(const engine::Collision2D& c) { BaseBodyPartController::OnContactBegin(c); }
void BodyPartPlastic::OnJointBroken(engine::Joint2D& j) { BaseBodyPartController::OnJointBroken(j); }
void BodyPartPlastic::TakeDamage(float d, engine::Vec2 p, DamageType t) { BaseBodyPartController::TakeDamage(d, p, t); }
void BodyPartPlastic::BleedingEffect(engine::Vec2 p, int c, float s) { BaseBodyPartController::BleedingEffect(p, c, s); }
void BodyPartPlastic::SawTrigger(engine::Vec2, engine::GameObject*) {}
void BodyPartPlastic::StartBurn(BaseBodyPartController*) {}
void BodyPartPlastic::StopBurn() {}
engine::Routine BodyPartPlastic::CreateBurnRoutine() { co_return; }

TW_REGISTER_COMPONENT(BodyPartPlastic)

}  // namespace Tumblewick
