#include "game/ragdolls/human/HumanController.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {
namespace {

void SetJointsEnabled(engine::GameObject* root, bool on) {
    for (engine::Joint2D* joint : root->GetComponentsInChildren<engine::Joint2D>(true)) joint->SetEnabled(on);
}

}  // namespace

HumanController::HumanController() = default;
HumanController::~HumanController() = default;

void HumanController::OnCreated() {
    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject()->GetComponentsInChildren<BaseBodyPartController>(true)) {
        part->humanController = this;
        bodyParts.emplace_back(part);
    }
}

void HumanController::OnEnabled() {}
void HumanController::OnDisabled() {}
void HumanController::OnDestroyed() {}
void HumanController::ResetLife() {}

void HumanController::BeginDrag() {
    const int dragLayer = engine::Layers::NameToLayer(kDragLayerName);
    if (dragLayer >= 0) gameObject()->SetLayerRecursively(dragLayer);
    SetJointsEnabled(gameObject(), false);
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Kinematic);
}

void HumanController::EndDrag() {
    gameObject()->SetLayerRecursively(initLayer);
    SetJointsEnabled(gameObject(), true);
    GameUtils::SetBodyTypeInChildren(transform(), engine::RigidbodyType2D::Dynamic);
}

engine::Vec3 HumanController::GetRandomPosBody() { return transform()->position(); }

void HumanController::ChangeTeam(TeamType team) {
    currentTeam = team;
    if (team == TeamType::None) {
        gameObject()->SetLayerRecursively(initLayer);
        return;
    }
    const size_t side = static_cast<size_t>(team);
    if (side < GameLayers::layerTeamHuman.size() && GameLayers::layerTeamHuman[side] >= 0)
        gameObject()->SetLayerRecursively(GameLayers::layerTeamHuman[side]);
}

engine::Transform* HumanController::GetPart(PartKey) const { return nullptr; }
engine::ConstantForce2D* HumanController::GetConstantForce(PartKey) const { return nullptr; }
BaseBodyPartController* HumanController::GetBodyPart(PartKey) const { return nullptr; }
float HumanController::FacingSign() const { return transform()->localScale().x < 0 ? -1.0f : 1.0f; }
float HumanController::ScaleX() const { return transform()->localScale().x; }
float HumanController::DefaultForce(BodyPartType) const { return 0; }
float HumanController::TargetForce(BodyPartType) const { return 0; }
float HumanController::ScaledDefault(BodyPartType) const { return 0; }
float HumanController::HealthRatio() const { return 1; }
void HumanController::ClearConstantForce(engine::ConstantForce2D*) {}

void HumanController::CleanAnim() {}
void HumanController::ResetLostControlHead() {}
void HumanController::PickWeaponNearest(float) {}
void HumanController::StartRevive() {}
void HumanController::StepWalk() {}
void HumanController::FlipAllPart(bool) {}
void HumanController::ApplyMobData(std::shared_ptr<DataMobFile>) {}
void HumanController::HoldWeapon(engine::Rigidbody2D*) {}
void HumanController::AutoAttack(bool) {}
void HumanController::Dead() { isDied = true; }
void HumanController::RunAnimSit() {}
void HumanController::RunAnimCrawl() {}
void HumanController::RunAnimWalk() {}
void HumanController::SetHealth(float value) { currentHealth = value; }
void HumanController::LostControll(float) {}
void HumanController::StopRevive() {}
void HumanController::StopErode() {}
void HumanController::InjectZombieLiquid() {}
std::optional<float> HumanController::DeathThreshold(MaterialType) { return std::nullopt; }
void HumanController::Jump() {}
void HumanController::OnJoystickHold(engine::Vec2, float) {}
void HumanController::TurnOnGravityAllPart() {}
void HumanController::TurnOffGravityAllPart() {}
void HumanController::DropWeapon() {}
bool HumanController::IsHoldingWeapon() const { return holdingWeapon.Get() != nullptr; }
void HumanController::StartAimTarget() {}
void HumanController::AimTarget(engine::Vec2) {}
void HumanController::StopAimTarget() {}
bool HumanController::DirectActive() { return false; }
bool HumanController::ApplyAccessories(engine::GameObject*, engine::GameObject*, engine::Vec2) { return false; }
bool HumanController::PickAccessoryNearest(float) { return false; }
void HumanController::CheckActiveParachute() {}
void HumanController::ApplyToChair(engine::Rigidbody2D*, engine::Transform*, float) {}
std::optional<ParasList> HumanController::GetParasObject() { return std::nullopt; }
void HumanController::SetParasObject(const std::vector<std::string>&, const ModelObjectData&) {}
void HumanController::DieAfterLostControl() {}
void HumanController::StartStandLoops() {}
void HumanController::CheckOnGround() {}
void HumanController::SetOnGround(bool) {}
void HumanController::EaseStandForces() {}
void HumanController::ReleaseStandForces() {}
void HumanController::SwingWalkStep(float) {}
void HumanController::NextWalkStep() {}
void HumanController::StepCrawl() {}
void HumanController::MoveCrawlStep(float) {}
void HumanController::NextCrawlStep() {}
void HumanController::SetStatusActionAllParts(ObjectAction, bool) {}
void HumanController::KillStandLoops() {}
void HumanController::StopAttack() {}
void HumanController::AttackMeleeStep() {}
void HumanController::AttackFirearmStep() {}
void HumanController::AttackOtherStep() {}
float HumanController::GetArmMass() { return 0; }
float HumanController::GetArmMassWithWeapon() { return 0; }
void HumanController::HideRangeAttack() {}
void HumanController::OnWeaponDestroyed(engine::GameObject*) {}
engine::Routine HumanController::AutoAttackRoutine() { co_return; }
void HumanController::StartJetpack() {}
void HumanController::StopJetpack() {}
IObjectItem* HumanController::HeldItem() const { return nullptr; }
IObjectActions* HumanController::HeldActions() const { return nullptr; }
bool HumanController::HeldIsMagicWeapon() const { return false; }

TW_REGISTER_COMPONENT(HumanController)

}  // namespace Tumblewick
