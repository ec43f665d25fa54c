#pragma once
// The light sabre. A human that stops aiming it keeps its blade lit (it is not told Deactive).
// This first form carries what a holding human uses.
#include "game/objects/base/BaseObjectController.h"

namespace Tumblewick {

class LightSaberController : public BaseObjectController {
public:
    TW_COMPONENT_NAME(LightSaberController)
    static void DescribeFields(engine::FieldBuilder<LightSaberController>& f) {
        f.TypeName("LightSaberController");
        f.Inherit<BaseObjectController>();
    }

    bool IsHumanCanHold() override { return true; }
};

}  // namespace Tumblewick
