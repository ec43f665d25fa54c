/*
 * Each enabling schedules one delayed return to the object pool and each disabling cancels it, so
 * a copy that the pool hands out again starts with a fresh wait.
 */
#include "game/core/effects/AutoDeSpawn.h"
#include "game/core/pool/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Tumblewick {

void AutoDeSpawn::OnEnabled() {
    // With timeDelay 1 and offsetDelay 0.25 the wait is between 0.75 and 1.25 seconds.
    const float r = engine::Random::Range(-offsetDelay, offsetDelay);
    engine::Ref<engine::GameObject> self(gameObject());
    tweenDelay = engine::Tweens::DelayedCall(
                     timeDelay + r,
                     [self] {
                         if (engine::GameObject* g = self.Get()) ObjectPool::Despawn(g, false);
                     },
                     gameObject())
                     .SetUpdate(ignoreTimescale ? engine::TweenUpdate::FrameUnscaled : engine::TweenUpdate::Frame);
}

void AutoDeSpawn::OnDisabled() { tweenDelay.Kill(false); }

TW_REGISTER_COMPONENT(AutoDeSpawn)

}  // namespace Tumblewick
