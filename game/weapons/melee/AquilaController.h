#pragma once
// The throwing blade. A human holds it like any blade; switching the human's auto attack on
// throws it instead of swinging it. This first form carries what a holding human uses.
#include "game/objects/base/BaseObjectController.h"

namespace Tumblewick {

class AquilaController : public BaseObjectController {
public:
    TW_COMPONENT_DERIVED(AquilaController, BaseObjectController, throwSpeed)

    // Speed of the blade when it leaves the hand.
    float throwSpeed = 12;

    bool IsHumanCanHold() override { return true; }
    // Sends the blade off toward the side of the thrower's x scale (its sign is the facing).
    virtual void Throw(float throwerScaleX);
};

}  // namespace Tumblewick
