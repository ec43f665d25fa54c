/*
 * Each enabling starts two independent things: a coroutine that returns the object to the pool,
 * and a tween that moves it along its right axis. Disabling ends both, so a reused copy is not
 * moved or returned by its previous flight.
 */
#include "game/core/effects/MyParticle.h"
#include <cmath>
#include "game/core/pool/ObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Tumblewick {

void MyParticle::OnCreated() { m_particle = GetComponentInChildren<engine::ParticleSystem>(true); }

void MyParticle::OnEnabled() {
    // Without an emitter the return is due after a wait of zero seconds.
    const float lifetime = m_particle ? m_particle->startLifetime : 0.0f;
    StartCoroutine(DespawnAfter(lifetime));
    // In the side view an object faces along its right axis (emitter cones point that way too).
    const float speed = engine::Random::Range(minSpeed, maxSpeed);
    if (speed > 0 && std::isfinite(speed)) {
        engine::Transform* t = transform();
        const engine::Vec3 from = t->position();
        const engine::Vec2 dir = t->right();
        // The third argument is a speed here, not a duration: at speed 2 the 10 units take 5
        // seconds, unless the despawn ends the flight sooner.
        engine::Tweens::Move(t, engine::Vec3{from.x + dir.x * kFlightDistance, from.y + dir.y * kFlightDistance, from.z},
                             speed)
            .SetSpeedBased();
    }
}

void MyParticle::OnDisabled() {
    StopAllCoroutines();
    engine::Tweens::KillAll(transform(), false);
}

engine::Routine MyParticle::DespawnAfter(float seconds) {
    co_await engine::Seconds(seconds);
    ObjectPool::Despawn(gameObject(), false);
}

TW_REGISTER_COMPONENT(MyParticle)

}  // namespace Tumblewick
