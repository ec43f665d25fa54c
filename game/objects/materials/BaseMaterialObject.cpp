/*
 * Creation runs the common step first, then puts a positive template mass over the item's, both in
 * initMass and on the body when there is one.
 */
#include "game/objects/materials/BaseMaterialObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

void BaseMaterialObject::OnCreated() {
    BaseObjectController::OnCreated();
    if (fixedMass <= 0) return;
    initMass = fixedMass;
    if (engine::Rigidbody2D* body = mRigidbody2D.Get()) body->SetMass(fixedMass);
}

void BaseMaterialObject::SetParaObject(ObjectId id, float mass) {
    objectID = id;
    initMass = mass;
}

TW_REGISTER_COMPONENT(BaseMaterialObject)
TW_REGISTER_COMPONENT(SteelObjectController)

}  // namespace Tumblewick
