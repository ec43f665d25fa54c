#pragma once
// The parachute, worn on the upper body. The wearing human opens it (Active) when it leaves
// the ground and closes it (Deactive) when it lands. This first form carries what a wearing
// human uses: the open state is the Active action state.
#include "game/objects/base/BaseObjectController.h"
#include "game/ragdolls/IAccessory.h"

namespace Tumblewick {

class ParachuteController : public BaseObjectController, public IAccessory {
public:
    TW_COMPONENT_NAME(ParachuteController)
    static void DescribeFields(engine::FieldBuilder<ParachuteController>& f) {
        f.TypeName("ParachuteController");
        f.Inherit<BaseObjectController>();
    }

    // Opens and closes.
    void Active() override { SetStateAction(ObjectAction::Active, true); }
    void Deactive() override { SetStateAction(ObjectAction::Active, false); }
    bool IsOpen() { return GetStateAction(ObjectAction::Active); }

    // --- IAccessory ---
    BodyPartType TargetBodyPartApply() override { return BodyPartType::UpperBody; }
    // Asks the part's human to put the parachute on that part.
    void ApplyAccessoryToHuman(engine::GameObject* accessory, engine::GameObject* bodyPart) override;
};

}  // namespace Tumblewick
