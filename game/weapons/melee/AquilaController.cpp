/*
 * Throws the blade level by setting its body's velocity.
 */
#include "game/weapons/melee/AquilaController.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

void AquilaController::Throw(float throwerScaleX) {
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    if (!body) return;
    // A scale of 0 counts as facing left.
    body->SetVelocity({throwerScaleX > 0 ? throwSpeed : -throwSpeed, 0});
}

TW_REGISTER_COMPONENT(AquilaController)

}  // namespace Tumblewick
