#pragma once
// A pooled particle object that flies off along its facing and returns to the object pool
// once its emitter's start lifetime has passed (game time).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class MyParticle : public engine::Component {
public:
    TW_COMPONENT(MyParticle, minSpeed, maxSpeed)

    // Flight speed range, world units per second.
    float minSpeed = 1.0f;
    float maxSpeed = 2.0f;
    // The emitter on the object or below it, found at creation.
    engine::Ref<engine::ParticleSystem> m_particle;

    // How far one flight goes, in world units.
    static constexpr float kFlightDistance = 10.0f;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    engine::Routine DespawnAfter(float seconds);
};

}  // namespace Tumblewick
