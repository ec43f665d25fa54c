/*
 * Keeps a wall's health and turns it into damage looks and, at the end, loose chunks. Contacts,
 * weapon damage and the saw timer all lower health through ChangeHealth, which steps the look and
 * calls Break at zero; a strike above forceBreak calls Break directly. isBreaked closes these
 * paths after the first break, and enabling opens them again with full health. The single saw
 * timer is killed on saw exit, disable, destruction and break.
 */
#include "game/objects/materials/BrickwallController.h"
#include <algorithm>
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/objects/materials/MaterialParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Tumblewick {

void BrickwallController::OnCreated() {
    BaseObjectController::OnCreated();
    // Found once here, since enabling, the end of a drag and breaking all need the container.
    trContainBreak = TransformExt::FindDeep(transform(), MaterialParts::kPiecesName);
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) wholeLook_ = renderer->sprite();
    if (spriteState.size() != percentHealthChangeState.size())
        engine::Log::Warning("The wall has " + std::to_string(spriteState.size()) + " damage looks but " +
                                 std::to_string(percentHealthChangeState.size()) +
                                 " thresholds; only the looks that have a threshold are shown",
                             gameObject());
}

// Each enable starts the wall afresh. When the tuning can't be read, the three limits keep their
// earlier values and health refills to the kept maxHealth.
void BrickwallController::OnEnabled() {
    BaseObjectController::OnEnabled();
    if (auto tuning = MaterialParts::ReadTuning(objectID, gameObject())) {
        maxHealth = (*tuning)[0];
        forceBreak = (*tuning)[1];
        forceImpact = (*tuning)[2];
    }
    currentHealth = maxHealth;
    if (engine::Transform* pieces = trContainBreak.Get()) pieces->gameObject()->SetActive(false);
    const size_t looks = std::min(spriteState.size(), percentHealthChangeState.size());
    // Starts at the last usable index: three looks and three thresholds give 2. With no usable
    // pair it is -1, which ChangeHealth's range test turns away.
    currentState = static_cast<int>(looks) - 1;
    if (auto* renderer = GetComponent<engine::SpriteRenderer>(); renderer && wholeLook_) renderer->SetSprite(wholeLook_);
    isBreaked = false;
}

void BrickwallController::OnDisabled() {
    BaseObjectController::OnDisabled();
    tweenTakeDamage.Kill();
}

void BrickwallController::OnDestroyed() {
    tweenTakeDamage.Kill();
    BaseObjectController::OnDestroyed();
}

// With forceImpact 50, a strike of 60 costs 180 health. That loss may already break the wall, so
// the second test relies on Break doing nothing when called again.
void BrickwallController::OnContactBegin(const engine::Collision2D& collision) {
    if (isBreaked) return;
    const float m = GameUtils::GetCollisionImpulse(collision).Length();
    if (m > forceImpact) ChangeHealth(currentHealth - kImpactFactor * m);
    if (m > forceBreak) Break();
}

// Runs after the base step, so the pieces end a drag on their own layer whatever that step left. A
// negative layer means the name is unknown, and the pieces are then left alone.
void BrickwallController::EndDrag() {
    BaseObjectController::EndDrag();
    const int layer = engine::Layers::NameToLayer(MaterialParts::kPiecesLayerName);
    if (engine::Transform* pieces = trContainBreak.Get(); pieces && layer >= 0) pieces->gameObject()->SetLayerRecursively(layer);
}

void BrickwallController::SawTrigger(engine::Vec2 point, engine::GameObject* saw) {
    BaseObjectController::SawTrigger(point, saw);
    if (isBreaked) return;
    // One timer at a time: without this, a second touch would leave two running and double the
    // loss. At 15 per 0.2 seconds, a wall with 100 health lasts seven ticks.
    tweenTakeDamage.Kill();
    engine::Ref<BrickwallController> self(this);
    tweenTakeDamage = engine::Tweens::Timer(
        kTickPeriod,
        [self] {
            if (BrickwallController* wall = self.Get()) wall->ChangeHealth(wall->currentHealth - kSawDamage);
        },
        gameObject());
}

void BrickwallController::SawExit(engine::GameObject* saw) {
    BaseObjectController::SawExit(saw);
    tweenTakeDamage.Kill();
}

void BrickwallController::TakeDamage(float damage, engine::Vec2, DamageType) { ChangeHealth(currentHealth - damage); }

void BrickwallController::ChangeHealth(float h) {
    if (isBreaked) return;
    currentHealth = h;
    const int looks = static_cast<int>(std::min(spriteState.size(), percentHealthChangeState.size()));
    // Example with maxHealth 100 and thresholds 0, 0.3, 0.6: health 50 shows look 2, then health
    // 20 shows look 1. A single drop from 100 to 20 shows only look 2, and the next change shows
    // look 1. The maxHealth test avoids dividing by zero.
    if (currentState > 0 && currentState < looks && maxHealth > 0 &&
        percentHealthChangeState[static_cast<size_t>(currentState)] > h / maxHealth) {
        if (auto* renderer = GetComponent<engine::SpriteRenderer>())
            renderer->SetSprite(spriteState[static_cast<size_t>(currentState)]);
        --currentState;
    }
    if (h <= 0) Break();
}

void BrickwallController::Break() {
    if (isBreaked) return;
    // Set before the pieces are released, so a contact or tick that arrives during the break-up
    // returns early.
    isBreaked = true;
    tweenTakeDamage.Kill();
    MaterialParts::BreakIntoPieces(gameObject(), trContainBreak.Get(), SoundId::WallBreak, [] {
        return MaterialParts::RandomInDisc() * static_cast<float>(engine::Random::Range(kPushMin, kPushEnd));
    });
}

TW_REGISTER_COMPONENT(BrickwallController)

}  // namespace Tumblewick
