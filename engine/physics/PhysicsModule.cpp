#include "engine/physics/PhysicsModule.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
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

void LoadProjectSettings(const EngineConfig& config) {
    std::string root = config.resourceDir.empty() ? std::string(TW_RESOURCE_DIR) : config.resourceDir;
    std::filesystem::path file = std::filesystem::path(root) / "Settings" / "Physics2D.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("Physics settings: cannot read " + file.string());
        return;
    }
    if (!Physics2D::ApplySettings(text.str())) Log::Error("Physics settings: " + file.string() + " was not applied");
}
}  // namespace

bool PhysicsModule::Boot(const EngineConfig& config) {
    PhysicsWorld::GravitySetting() = {0, -9.81f};
    Physics2D::ResetLayerCollisions();
    PhysicsWorld::Create();
    Transform::onUserChange = &TransformChanged;
    GameObject::onParentChanged = &ParentChanged;
    GameObject::onLayerChanged = &LayerChanged;
    LoadProjectSettings(config);
    return true;
}

void PhysicsModule::Shutdown() {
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
