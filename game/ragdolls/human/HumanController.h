#pragma once
// The component on the root object of every ragdoll human. This first form carries what the
// live world needs of a human: the collision layer handed out to it (initLayer), its side, its
// death flag, the link to its body parts, and the drag from the catalogue (drag layer and
// kinematic bodies while dragged, its own layer and dynamic bodies once dropped). Balance,
// movement, weapons, damage and the saved state come with the rest of the ragdoll.
#include <vector>
#include "game/core/data/ObjectId.h"
#include "game/core/data/TeamType.h"
#include "game/ragdolls/ILiveObject.h"
#include "game/world/ISaveChildObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class BaseBodyPartController;

class HumanController : public engine::Component, public ILiveObject, public ISaveChildObjects {
public:
    TW_COMPONENT(HumanController, characterType)

    // The layer the human and everything below it is on while dragged out of the catalogue.
    static constexpr const char* kDragLayerName = "NoTriggerAll";

    // Which character this is (template setting).
    ObjectId characterType = ObjectId::TomatoMan2;
    // The collision layer the live world gave this human (each human has one of its own).
    int initLayer = 0;
    bool isDied = false;
    TeamType currentTeam = TeamType::None;
    // Every body part below the human, found when it is created.
    std::vector<engine::Ref<BaseBodyPartController>> bodyParts;

    // Finds the body parts and links each to this human.
    void OnCreated() override;

    // --- ILiveObject ---
    bool IsDied() override { return isDied; }
    TeamType GetTeamType() override { return currentTeam; }
    // Back on initLayer, joints on, bodies dynamic.
    void EndDrag() override;
    // Stores the layer; nothing else changes until the next drag ends.
    void SetInitLayer(int layer) override { initLayer = layer; }
    engine::Vec3 GetRandomPosBody() override;
    void LostControll(float) override {}
    void Dead() override { isDied = true; }

    // Drag layer, joints off, bodies kinematic.
    void BeginDrag();
    // The human's side: None puts it back on initLayer, a side moves it to that side's layer.
    void ChangeTeam(TeamType team);
};

}  // namespace Tumblewick
