/*
 * Connects the engine's callbacks to the physics world. Boot stores gravity, resets the layer
 * matrix, creates the world and installs three static hooks that forward transform, parent and
 * layer changes to it; Shutdown takes the hooks out and destroys the world. The frame and step
 * methods look the world up on each call and do nothing when there is none.
 */
#include "engine/physics/PhysicsModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
void TransformChanged(Transform& t) {
    if (PhysicsWorld* w = PhysicsWorld::Get())
        if (t.gameObject()) w->MarkTransformDirty(*t.gameObject());
}
void ParentChanged(GameObject& g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->OnParentChanged(g);
}
void LayerChanged(GameObject& g) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->OnLayerChanged(g);
}

}  // namespace

bool PhysicsModule::Boot(const EngineConfig&) {
    // Gravity and the layer matrix as the project's settings give them.
    PhysicsWorld::GravitySetting() = ProjectSettings::Current().gravity;
    Physics2D::ResetLayerCollisions();
    // The world's constructor reads GravitySetting, so gravity has to be stored before this call.
    PhysicsWorld::Create();
    Transform::onUserChange = &TransformChanged;
    GameObject::onParentChanged = &ParentChanged;
    GameObject::onLayerChanged = &LayerChanged;
    return true;
}

void PhysicsModule::Shutdown() {
    // A hook is cleared only while it still points at the function above, so one installed later
    // by other code stays.
    if (Transform::onUserChange == &TransformChanged) Transform::onUserChange = nullptr;
    if (GameObject::onParentChanged == &ParentChanged) GameObject::onParentChanged = nullptr;
    if (GameObject::onLayerChanged == &LayerChanged) GameObject::onLayerChanged = nullptr;
    PhysicsWorld::Destroy();
}

void PhysicsModule::FixedStep(float dt) {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->FixedStep(dt);
}

void PhysicsModule::LateUpdate() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->PrepareDraw();
}

void PhysicsModule::Render() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->RefreshDraw();
}

void PhysicsModule::EndOfFrame() {
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Dispatch();
}

std::unique_ptr<EngineModule> CreatePhysicsModule() { return std::make_unique<PhysicsModule>(); }

}  // namespace engine
