#pragma once
// Engine side: the module that owns the physics world, installs the transform and hierarchy
// hooks, and runs each physics step and the end-of-frame event dispatch.
#include "engine/core/Engine.h"

namespace engine {

class PhysicsModule final : public EngineModule {
public:
    const char* Name() const override { return "Physics2D"; }
    bool Boot(const EngineConfig& config) override;
    void Shutdown() override;
    // Constant forces and effectors, pending transforms, the Box2D step, pose writeback,
    // joint breaks and event dispatch, in that order.
    void FixedStep(float dt) override;
    // Moving bodies are drawn between their last two step poses: the draw shifts are set
    // before renderers sample (trails, particles) and set again before drawing when game
    // code moved something in between.
    void LateUpdate() override;
    void Render() override;
    // Ends caused outside the steps (deactivation, destruction) are delivered here.
    void EndOfFrame() override;
};

}  // namespace engine
