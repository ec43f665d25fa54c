#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/core/data/DataModPart.h"
#include "game/ragdolls/clothes/ClothesPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/FrictionJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

BaseBodyPartController::BaseBodyPartController() = default;
BaseBodyPartController::~BaseBodyPartController() = default;

void BaseBodyPartController::OnCreated() {}
void BaseBodyPartController::OnEnabled() {}
void BaseBodyPartController::OnStarted() {}
void BaseBodyPartController::OnDisabled() {}
void BaseBodyPartController::OnDestroyed() {}
void BaseBodyPartController::OnContactBegin(const engine::Collision2D&) {}
void BaseBodyPartController::OnContactEnd(const engine::Collision2D&) {}
void BaseBodyPartController::OnJointBroken(engine::Joint2D&) {}
void BaseBodyPartController::TakeDamage(float, engine::Vec2, DamageType) {}
void BaseBodyPartController::SetHealth(float value) { currentHealth = value; }
void BaseBodyPartController::SetStartHealth(float value) { currentHealth = maxHealth = value; }
float BaseBodyPartController::HealthRatio() const { return maxHealth != 0 ? currentHealth / maxHealth : 0; }
HumanController* BaseBodyPartController::GetHumanControll() const { return humanController.Get(); }
bool BaseBodyPartController::IsParentDied() { return false; }
TeamType BaseBodyPartController::HumanTeam() const { return TeamType::None; }
void BaseBodyPartController::HumanTeam(TeamType) {}
void BaseBodyPartController::Register(HumanController* human) { humanController = human; }
void BaseBodyPartController::BleedingEffect(engine::Vec2, int, float) {}
void BaseBodyPartController::HoldObject() {}
void BaseBodyPartController::DropObject() {}
MaterialType BaseBodyPartController::GetMaterialObject() { return materialType; }
float BaseBodyPartController::GetCurrentGravity() { return 0; }
void BaseBodyPartController::ShowHighLight(engine::Rgba8) {}
void BaseBodyPartController::HideHighLight() {}
engine::Vec2 BaseBodyPartController::GetOffsetHumanHold() { return {}; }
float BaseBodyPartController::GetAngleOffsetHumanHold() { return 0; }
float BaseBodyPartController::GetCurrentRadiusAttack() { return 0; }
float BaseBodyPartController::GetWeightObject() { return 0; }
float BaseBodyPartController::GetMassObject() { return 0; }
void BaseBodyPartController::ForceSetScale(bool, bool) {}
ObjectId BaseBodyPartController::GetObjectId() { return ObjectId::None; }
void BaseBodyPartController::TurnOffGravityScale() {}
void BaseBodyPartController::TurnOnGravityScale() {}
void BaseBodyPartController::Active() {}
void BaseBodyPartController::Deactive() {}
void BaseBodyPartController::Pin(bool) {}
void BaseBodyPartController::ChangeGravity(float) {}
void BaseBodyPartController::ShowChangeGravity(bool) {}
void BaseBodyPartController::Resize(float) {}
void BaseBodyPartController::ShowResize(bool) {}
void BaseBodyPartController::Flip() {}
void BaseBodyPartController::Clear() {}
void BaseBodyPartController::AutoAttack(bool) {}
void BaseBodyPartController::CameraFollow(bool) {}
void BaseBodyPartController::SetTeam(TeamType) {}
void BaseBodyPartController::RunAnimWalk(bool) {}
void BaseBodyPartController::RunAnimSit(bool) {}
void BaseBodyPartController::RunAnimCrawl(bool) {}
void BaseBodyPartController::ClearAnim() {}
bool BaseBodyPartController::GetStateAction(ObjectAction) { return false; }
void BaseBodyPartController::ChangeRangeAttack(float) {}
void BaseBodyPartController::CheckAutoAttack() {}
void BaseBodyPartController::SetStatusAction(ObjectAction action, bool value) { dictStatusActions.Set(action, value); }
std::optional<ParasList> BaseBodyPartController::GetParasObject() { return std::nullopt; }
void BaseBodyPartController::SetParasObject(const std::vector<std::string>&, const ModelObjectData&) {}
engine::GameObject* BaseBodyPartController::GetParentObject() {
    HumanController* human = humanController.Get();
    return human ? human->gameObject() : nullptr;
}
void BaseBodyPartController::ApplyArmor(ClothesPartController*, ClothesSlot) {}
void BaseBodyPartController::ApplyModData(const DataModPart&) {}
engine::Vec2 BaseBodyPartController::GetHingeJointAnchor() const { return {}; }
engine::Vec2 BaseBodyPartController::GetHingeJointConnectAnchor() const { return {}; }
bool BaseBodyPartController::IsPartTargetConnected(const engine::Rigidbody2D*) const { return true; }
void BaseBodyPartController::FlipHingeJointLimit(bool) {}
float BaseBodyPartController::DataMass() const { return 1; }
bool BaseBodyPartController::IsArmorCovering() const { return false; }
void BaseBodyPartController::BreakOff() {}
void BaseBodyPartController::RunHingeBroken() {}
void BaseBodyPartController::CreateHighlight(const std::shared_ptr<engine::Sprite>&, float) {}
void BaseBodyPartController::OnResumeGame() {}
bool BaseBodyPartController::IsInWater() const { return false; }
void BaseBodyPartController::SetBodyMass(float) {}
void BaseBodyPartController::ReadPicture() {}

TW_REGISTER_COMPONENT(BaseBodyPartController)

}  // namespace Tumblewick
