/*
 * Fades a splash to clear and hands it back to the pool, at the fade's end or at a game reset.
 * OnEnabled() restarts the colour, the fade and the reset subscription, and OnDisabled() ends the
 * last two, so a pooled copy does not carry them over. The callbacks hold Refs and check them,
 * since the splash may be gone when they run.
 */
#include "game/ragdolls/blood/BloodSplashController.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/startup/GameMgr.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace Tumblewick {

void BloodSplashController::OnCreated() {
    mSprite = GetComponent<engine::SpriteRenderer>();
    // Must be read here, before the first fade changes the renderer's colour.
    if (engine::SpriteRenderer* r = mSprite.Get()) templateColor_ = r->color();
}

void BloodSplashController::OnEnabled() {
    // 1
    fade_.Kill(false);
    // 2: a copy back from the pool after a finished fade is clear; it starts from its
    // template colour again.
    if (engine::SpriteRenderer* r = mSprite.Get()) {
        r->SetColor(templateColor_);
        engine::Ref<engine::SpriteRenderer> renderer = mSprite;
        engine::Ref<engine::GameObject> self(gameObject());
        fade_ = engine::Tweens::ColorTo(
                    r, [renderer] { return renderer ? renderer->color() : engine::Color::Clear(); },
                    [renderer](engine::Color c) {
                        if (renderer) renderer->SetColor(c);
                    },
                    engine::Color::Clear(), engine::Random::Range(kFadeMin, kFadeMax))
                    .SetEase(engine::Ease::Linear)
                    .OnComplete([self] {
                        if (engine::GameObject* g = self.Get()) ObjectPool::Despawn(g, false);
                    });
    }
    // 3
    GameMgr* game = GameMgr::instance;
    hub_ = game ? game->gameEvents.get() : nullptr;
    if (hub_) {
        engine::Ref<BloodSplashController> me(this);
        resetToken_ = hub_->onResetGame.Add(engine::WeakRef(this), [me] {
            if (BloodSplashController* c = me.Get()) c->DeSpawn();
        });
    }
}

void BloodSplashController::OnDisabled() {
    GameMgr* game = GameMgr::instance;
    // hub_ is a plain pointer, so it is used only while the game still holds that same hub.
    if (hub_ && game && game->gameEvents.get() == hub_) hub_->onResetGame.Remove(resetToken_);
    hub_ = nullptr;
    resetToken_ = {};
    fade_.Kill(false);
}

void BloodSplashController::DeSpawn() { ObjectPool::Despawn(gameObject(), false); }

TW_REGISTER_COMPONENT(BloodSplashController)

}  // namespace Tumblewick
