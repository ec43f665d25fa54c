#include "game/ragdolls/clothes/ClothesPartController.h"
#include "engine/core/GameObject.h"

namespace Tumblewick {

engine::GameObject* ClothesPartController::GetparentControll() {
    engine::GameObject* piece = gameObject();
    return piece->parent() ? piece->parent() : piece;
}

TW_REGISTER_COMPONENT(ClothesPartController)

}  // namespace Tumblewick
