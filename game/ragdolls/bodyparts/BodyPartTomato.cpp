#include "game/ragdolls/bodyparts/BodyPartTomato.h"

namespace Tumblewick {

void BodyPartTomato::OnCreated() { BaseBodyPartController::OnCreated(); materialType = MaterialType::Meat; }
void BodyPartTomato::OnStarted() { BaseBodyPartController::OnStarted(); }
void BodyPartTomato::OnContactBegin(const engine::Collision2D& c) { BaseBodyPartController::OnContactBegin(c); }
void BodyPartTomato::OnJointBroken(engine::Joint2D& j) { BaseBodyPartController::OnJointBroken(j); }
void BodyPartTomato::TakeDamage(float d, engine::Vec2 p, DamageType t) { BaseBodyPartController::TakeDamage(d, p, t); }
void BodyPartTomato::BleedingEffect(engine::Vec2 p, int c, float s) { BaseBodyPartController::BleedingEffect(p, c, s); }
void BodyPartTomato::SawTrigger(engine::Vec2, engine::GameObject*) {}
void BodyPartTomato::StartBurn(BaseBodyPartController*) {}
void BodyPartTomato::StopBurn() {}
void BodyPartTomato::Freeze(BaseBodyPartController*) {}
void BodyPartTomato::UnFreeze() {}
void BodyPartTomato::InjectAcid(engine::Vec3) {}
void BodyPartTomato::InjectDead(engine::Vec3) {}
void BodyPartTomato::InjectZombie(engine::Vec3) {}
void BodyPartTomato::InjectRevive(engine::Vec3) {}
void BodyPartTomato::OnReviveComplete() {}
void BodyPartTomato::ApplyEffectToTexture(engine::Vec2 p, engine::Rgba8 c, int r, float s) { BaseBodyPartController::ApplyEffectToTexture(p, c, r, s); }
bool BodyPartTomato::IsCanPierce() { return true; }
void BodyPartTomato::SpawnBloodEffectAtPos(engine::Vec2) {}
void BodyPartTomato::CreateFreezeOverlay() {}
void BodyPartTomato::HideFreezeOverlay() {}
void BodyPartTomato::ClearFreezeOverlayHoles() {}
void BodyPartTomato::HideFireEffect() {}
engine::Routine BodyPartTomato::CreateBurnRoutine() { co_return; }
void BodyPartTomato::ContactDamage(float, engine::Vec2) {}
void BodyPartTomato::SetBloodsActive(bool) {}

TW_REGISTER_COMPONENT(BodyPartTomato)

}  // namespace Tumblewick
