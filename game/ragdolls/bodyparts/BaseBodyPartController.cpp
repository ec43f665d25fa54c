#include "game/ragdolls/bodyparts/BaseBodyPartController.h"
#include "game/ragdolls/human/HumanController.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

engine::GameObject* BaseBodyPartController::GetParentObject() {
    HumanController* human = humanController.Get();
    return human ? human->gameObject() : nullptr;
}

TW_REGISTER_COMPONENT(BaseBodyPartController)

}  // namespace Tumblewick
