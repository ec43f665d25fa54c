#pragma once
// The jetpack, worn on the upper body. A human switches it on when it picks up with nothing
// to hold, off when it drops, flies forward with it instead of walking, and lets it join its
// auto attack. This first form carries what a wearing human uses.
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/IAccessory.h"

namespace Tumblewick {

class JetpackController : public BaseMechanicObject, public IAccessory {
public:
    TW_COMPONENT_DERIVED(JetpackController, BaseMechanicObject, isFlyingForward)

    // The wearer walks: the jetpack pushes forward as well as up.
    bool isFlyingForward = false;

    // --- IAccessory ---
    BodyPartType TargetBodyPartApply() override { return BodyPartType::UpperBody; }
    // Asks the part's human to put the jetpack on that part.
    void ApplyAccessoryToHuman(engine::GameObject* accessory, engine::GameObject* bodyPart) override;
};

}  // namespace Tumblewick
