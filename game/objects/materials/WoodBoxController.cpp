/*
 * Turns strikes, damage and contact with fire into lost health, a burning box or loose planks. The
 * planks sit in a child container that OnCreated() finds and each enabling hides again. Break()
 * shows the box's end of the path: it stops the timers, switches the box's collider off and hands
 * over the planks, and it returns at once when isBreaked is already set.
 */
#include "game/objects/materials/WoodBoxController.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/materials/MaterialParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Tumblewick {

void WoodBoxController::OnCreated() {
    BurnableWoodController::OnCreated();
    trContainBreak = TransformExt::FindDeep(transform(), MaterialParts::kPiecesName);
}

void WoodBoxController::OnEnabled() {
    BurnableWoodController::OnEnabled();
    if (engine::Transform* pieces = trContainBreak.Get()) pieces->gameObject()->SetActive(false);
}

void WoodBoxController::OnContactBegin(const engine::Collision2D& collision) {
    if (isBreaked) return;
    const float m = GameUtils::GetCollisionImpulse(collision).Length();
    // One strike can do both: with limits 10 and 50, a strike of 60 takes 60 health and then
    // breaks the box.
    if (m > markForceTakeDamage) LoseHealth(m);
    if (m > markForceBreak) Break();
    if (isBreaked) return;
    engine::GameObject* other = collision.gameObject.Get();
    if (IObjectItem* item = other ? other->GetComponent<IObjectItem>() : nullptr)
        if (item->IsFiring()) StartBurn();
}

void WoodBoxController::EndDrag() {
    BaseObjectController::EndDrag();
    const int layer = engine::Layers::NameToLayer(MaterialParts::kPiecesLayerName);
    if (engine::Transform* pieces = trContainBreak.Get(); pieces && layer >= 0) pieces->gameObject()->SetLayerRecursively(layer);
}

void WoodBoxController::TakeDamage(float damage, engine::Vec2, DamageType) { LoseHealth(damage); }

void WoodBoxController::Break() {
    if (isBreaked) return;
    isBreaked = true;
    StopTimers();
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    // The mass is copied into the push below, so no plank's push has to read the body while the
    // box is being taken apart.
    const float mass = body ? body->mass() : initMass;
    MaterialParts::BreakIntoPieces(gameObject(), trContainBreak.Get(), SoundId::WoodBreak, [mass] {
        return MaterialParts::RandomInDisc() * engine::Random::Range(0.7f, 1.0f) * mass;
    });
}

TW_REGISTER_COMPONENT(WoodBoxController)

}  // namespace Tumblewick
