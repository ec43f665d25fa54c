/*
 * Runs one coroutine at a time that places pooled copies at random points within the emitter's
 * radius and waits between them. Play replaces a running coroutine with a new one; Stop, or
 * disabling the object, ends it. everStarted_ records whether corouSpawn has ever been given a
 * routine to stop.
 */
#include "game/core/effects/MySpawnParticle.h"
#include "game/core/pool/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Tumblewick {

void MySpawnParticle::OnCreated() {
    engine::GameObject* first = gameObject()->GetChild(0);
    trSpawnPoint = first ? first->transform() : nullptr;
    m_particle = GetComponent<engine::ParticleSystem>();
}

void MySpawnParticle::OnDisabled() {
    isPlaying = false;
    StopAllCoroutines();
}

void MySpawnParticle::Play(float interval) {
    if (!isActiveAndEnabled()) {
        engine::Log::Warning("MySpawnParticle: Play on an inactive object does nothing", gameObject());
        return;
    }
    isPlaying = true;
    if (everStarted_) StopCoroutine(corouSpawn);
    everStarted_ = true;
    corouSpawn = StartCoroutine(SpawnRoutine(interval));
}

void MySpawnParticle::Stop() {
    if (!everStarted_) return;
    StopCoroutine(corouSpawn);
    isPlaying = false;
}

engine::Routine MySpawnParticle::SpawnRoutine(float interval) {
    isPlaying = true;
    // The upper bound is left out of the draw, so the defaults 1 and 2 give 1. A maximum at or
    // below the minimum gives the minimum.
    const int n = maxEmision > minEmision ? engine::Random::Range(minEmision, maxEmision) : minEmision;
    if (!isLoop && n <= 0) {
        isPlaying = false;
        co_return;
    }
    if (interval <= 0 && n <= 0) {
        // A loop with nothing to divide the second by would spawn every frame.
        engine::Log::Warning("MySpawnParticle: a looping spawn needs an interval or a positive count", gameObject());
        isPlaying = false;
        co_return;
    }
    if (!particlePrefab) {
        engine::Log::Warning("MySpawnParticle: no particle template to spawn", gameObject());
        isPlaying = false;
        co_return;
    }
    // With interval 0 and n = 4 the wait is 0.25 seconds. The division is reached only with n
    // above 0, because the checks above have already returned for an n of 0 or less without an
    // interval.
    const float wait = interval > 0 ? interval : 1.0f / static_cast<float>(n);
    for (int spawned = 0; isLoop || spawned < n; ++spawned) {
        SpawnOne();
        // The wait also follows the last copy, so isPlaying stays true for one more wait after it.
        co_await engine::Seconds(wait);
    }
    isPlaying = false;
}

void MySpawnParticle::SpawnOne() {
    const float radius = m_particle ? m_particle->radius : 0.0f;
    const engine::Vec2 p = engine::Random::InsideUnitCircle() * radius;
    engine::Vec3 position;
    float rotation = 0;
    if (engine::Transform* point = trSpawnPoint.Get()) {
        // The child is moved in local space so that its parent's placement applies; the branch
        // without a child gets this through TransformPoint.
        point->SetLocalPosition(engine::Vec3{p.x, p.y, 0});
        position = point->position();
        rotation = point->rotation();
    } else {
        position = transform()->TransformPoint(engine::Vec3{p.x, p.y, 0});
        rotation = transform()->rotation();
    }
    ObjectPool::Spawn(particlePrefab.get(), position, rotation);
}

TW_REGISTER_COMPONENT(MySpawnParticle)

}  // namespace Tumblewick
