#pragma once
// Something a human wears on one body part (the jetpack, the parachute, the worn blasters).
// A human near a loose accessory asks it to attach itself; the accessory's own attach step
// then calls HumanController::ApplyAccessories of the human that owns the part.
// The operations are declared in their dispatch order.
#include "game/core/data/BodyPartType.h"

namespace engine {
class GameObject;
}

namespace Tumblewick {

class IAccessory {
public:
    virtual ~IAccessory() = default;

    // The kind of body part it is worn on.
    virtual BodyPartType TargetBodyPartApply() = 0;
    // Attaches the accessory object to that body part object of a human.
    virtual void ApplyAccessoryToHuman(engine::GameObject* accessory, engine::GameObject* bodyPart) = 0;
};

}  // namespace Tumblewick
