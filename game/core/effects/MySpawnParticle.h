#pragma once
// Spawns pooled copies of a particle template at random points of its emitter's circle:
// a drawn number of them, or without end with isLoop. Nothing starts on its own; templates
// and animations call Play and Stop.
#include <memory>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class MySpawnParticle : public engine::Component {
public:
    TW_COMPONENT(MySpawnParticle, particlePrefab, minEmision, maxEmision, isLoop)

    // The template of the copies ("Effects/..." in a template).
    std::shared_ptr<engine::GameObject> particlePrefab;
    // Copies per play, drawn from [minEmision, maxEmision) (just minEmision when they are equal).
    int minEmision = 1;
    int maxEmision = 2;
    bool isLoop = false;
    // The first child, moved to each spawn point.
    engine::Ref<engine::Transform> trSpawnPoint;
    // The emitter on this object; only its shape radius is used.
    engine::Ref<engine::ParticleSystem> m_particle;
    engine::RoutineHandle corouSpawn;
    bool isPlaying = false;

    // Starts spawning again from the beginning. interval <= 0: one second divided by the
    // drawn count between spawns.
    void Play(float interval);
    // Stops spawning (only once a spawn routine has been started).
    void Stop();

    void OnCreated() override;
    void OnDisabled() override;

private:
    engine::Routine SpawnRoutine(float interval);
    void SpawnOne();
    bool everStarted_ = false;
};

}  // namespace Tumblewick
