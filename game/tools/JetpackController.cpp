/*
 * Hands the accessory to the HumanController found from the body part upward; with either object
 * null, or no such human, the call does nothing.
 */
#include "game/tools/JetpackController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

void JetpackController::ApplyAccessoryToHuman(engine::GameObject* accessory, engine::GameObject* bodyPart) {
    if (!accessory || !bodyPart) return;
    if (HumanController* human = bodyPart->GetComponentInParent<HumanController>())
        human->ApplyAccessories(accessory, bodyPart, {0, 0});
}

TW_REGISTER_COMPONENT(JetpackController)

}  // namespace Tumblewick
