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
    BaseObjectController::OnCreated();
    if (engine::Transform* fire = TransformExt::FindDeep(transform(), MaterialParts::kFireName))
        fireParticle = fire->gameObject();
    trContainBreak = TransformExt::FindDeep(transform(), MaterialParts::kPiecesName);
}

void WoodBoxController::OnEnabled() {
    BaseObjectController::OnEnabled();
    if (auto tuning = MaterialParts::ReadTuning(objectID, gameObject())) {
        maxHealth = currentHealth = (*tuning)[0];
        markForceTakeDamage = (*tuning)[1];
        markForceBreak = (*tuning)[2];
    } else {
        currentHealth = maxHealth;
    }
    if (engine::Transform* pieces = trContainBreak.Get()) pieces->gameObject()->SetActive(false);
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
    isFiring = false;
    isBreaked = false;
}

void WoodBoxController::OnDisabled() {
    BaseObjectController::OnDisabled();
    StopTimers();
}

void WoodBoxController::OnDestroyed() {
    StopTimers();
    BaseObjectController::OnDestroyed();
}

void WoodBoxController::StopTimers() {
    tweenBurn.Kill();
    tweenTakeDamage.Kill();
}

void WoodBoxController::OnContactBegin(const engine::Collision2D& collision) {
    if (isBreaked) return;
    const float m = GameUtils::GetCollisionImpulse(collision).Length();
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

void WoodBoxController::SawTrigger(engine::Vec2 point, engine::GameObject* saw) {
    BaseObjectController::SawTrigger(point, saw);
    if (isBreaked) return;
    tweenTakeDamage.Kill();
    engine::Ref<WoodBoxController> self(this);
    tweenTakeDamage = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (WoodBoxController* box = self.Get()) box->LoseHealth(kSawDamage);
        },
        gameObject());
}

void WoodBoxController::SawExit(engine::GameObject* saw) {
    BaseObjectController::SawExit(saw);
    tweenTakeDamage.Kill();
}

void WoodBoxController::StartBurn() {
    if (isFiring || isBreaked) return;
    BaseObjectController::StartBurn();
    tweenBurn.Kill();
    engine::Ref<WoodBoxController> self(this);
    tweenBurn = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (WoodBoxController* box = self.Get()) box->LoseHealth(kBurnDamage);
        },
        gameObject());
    isFiring = true;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(true);
}

void WoodBoxController::StopBurn() {
    if (!isFiring) return;
    BaseObjectController::StopBurn();
    PutOut();
}

void WoodBoxController::Freeze() {
    if (!isFiring) return;
    BaseObjectController::Freeze();
    PutOut();
}

void WoodBoxController::PutOut() {
    tweenBurn.Kill();
    isFiring = false;
    if (engine::GameObject* fire = fireParticle.Get()) fire->SetActive(false);
}

void WoodBoxController::TakeDamage(float damage, engine::Vec2, DamageType) { LoseHealth(damage); }

void WoodBoxController::LoseHealth(float amount) {
    if (isBreaked) return;
    currentHealth -= amount;
    if (currentHealth <= 0) Break();
}

void WoodBoxController::Break() {
    if (isBreaked) return;
    isBreaked = true;
    StopTimers();
    if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
    engine::Rigidbody2D* body = mRigidbody2D.Get();
    const float mass = body ? body->mass() : initMass;
    MaterialParts::BreakIntoPieces(gameObject(), trContainBreak.Get(), SoundId::WoodBreak, [mass] {
        return MaterialParts::RandomInDisc() * engine::Random::Range(0.7f, 1.0f) * mass;
    });
}

TW_REGISTER_COMPONENT(WoodBoxController)

}  // namespace Tumblewick
