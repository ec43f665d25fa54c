#pragma once
// The spinning staff: a magic weapon that a human keeps at its back hand with a relative joint
// and drives with its auto attack. This first form carries what a holding human uses.
#include "game/objects/base/BaseObjectController.h"
#include "game/weapons/melee/IMagicWeapon.h"

namespace Tumblewick {

class WukongStaffController : public BaseObjectController, public IMagicWeapon {
public:
    TW_COMPONENT_NAME(WukongStaffController)
    static void DescribeFields(engine::FieldBuilder<WukongStaffController>& f) {
        f.TypeName("WukongStaffController");
        f.Inherit<BaseObjectController>();
    }

    bool IsHumanCanHold() override { return true; }
};

}  // namespace Tumblewick
