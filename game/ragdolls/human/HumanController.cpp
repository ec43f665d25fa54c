#include "game/ragdolls/human/HumanController.h"
#include "game/core/utils/GameLayers.h"
#include "game/core/utils/GameUtils.h"
#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {
namespace {

void SetJointsEnabled(engine::GameObject* root, bool on) {
    for (engine::Joint2D* joint : root->GetComponentsInChildren<engine::Joint2D>(true)) joint->SetEnabled(on);
}

}  // namespace

void HumanController::OnCreated() {
    bodyParts.clear();
    for (BaseBodyPartController* part : gameObject()->GetComponentsInChildren<BaseBodyPartController>(true)) {
        part->humanController = this;
        bodyParts.emplace_back(part);
    }
}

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

TW_REGISTER_COMPONENT(HumanController)

}  // namespace Tumblewick
