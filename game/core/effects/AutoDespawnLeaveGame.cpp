/*
 * Subscribes the object to the hub's reset event at creation and unsubscribes it at destruction;
 * the handler returns it to the pool without force.
 */
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Tumblewick {

void AutoDespawnLeaveGame::OnCreated() {
    // The hub is looked up once and not retried, so the source has to be set before this object is
    // created.
    hub_ = eventHubSource ? eventHubSource() : nullptr;
    if (!hub_) {
        engine::Log::Warning("AutoDespawnLeaveGame: no event hub; this object will not leave on a reset",
                             gameObject());
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    token_ = hub_->onResetGame.Add(engine::WeakRef(this), [self] {
        if (engine::GameObject* g = self.Get()) ObjectPool::Despawn(g, false);
    });
}

void AutoDespawnLeaveGame::OnDestroyed() {
    // Only through a hub that still exists: the one the source answers now.
    GameEvents* current = eventHubSource ? eventHubSource() : nullptr;
    // If the source answers null or another hub, hub_ is only compared and not dereferenced.
    if (hub_ && current == hub_) hub_->onResetGame.Remove(token_);
    hub_ = nullptr;
    token_ = {};
}

TW_REGISTER_COMPONENT(AutoDespawnLeaveGame)

}  // namespace Tumblewick
