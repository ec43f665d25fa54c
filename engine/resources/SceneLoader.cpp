#include "engine/resources/SceneLoader.h"
#include "engine/core/Clone.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include <vector>

namespace engine {
namespace {

struct State {
    std::vector<std::shared_ptr<SceneLoadRequest>> pending;
    uint64_t frameSerial = 0;
};
State& S() {
    static State s;
    return s;
}

bool Switch(const std::string& name) {
    std::string path = SceneLoader::ScenePath(name);
    std::shared_ptr<GameObject> master = Resources::Load<GameObject>(path);
    if (!master) {
        Log::Error("Scene \"" + name + "\" could not be loaded; the current scene stays");
        return false;
    }
    // Copy every root of the new scene in one go, so references between them hold.
    std::vector<const GameObject*> sources(master->children().begin(), master->children().end());
    std::vector<GameObject*> copies = ComponentRegistry::CloneTrees(sources);
    for (size_t i = 0; i < copies.size(); ++i)
        if (!copies[i]) {
            for (GameObject* c : copies) DestroyPrototype(c);
            Log::Error("Scene \"" + name + "\" could not be copied; the current scene stays");
            return false;
        }

    Scene::UnloadCurrent();
    Scene::SetName(name);
    // Every new root is in place before the first hook runs, so OnCreated can find the others.
    for (GameObject* g : copies) {
        CloneAccess::SetSceneState(*g);
        CloneAccess::Attach(*g, nullptr);
    }
    std::vector<WeakRef> roots(copies.begin(), copies.end());
    for (auto& w : roots)
        if (auto* g = static_cast<GameObject*>(w.Get())) Lifecycle::Refresh(*g);
    Log::Info("Scene \"" + name + "\" loaded");
    return true;
}

}  // namespace

std::string SceneLoader::ScenePath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::string(name);
    return "Scenes/" + std::string(name);
}

bool SceneLoader::LoadScene(std::string_view name) {
    if (!Resources::Load<GameObject>(ScenePath(name))) {
        Log::Error("Scene \"" + std::string(name) + "\" could not be loaded; the current scene stays");
        return false;
    }
    LoadSceneAsync(name);
    return true;
}

std::shared_ptr<SceneLoadRequest> SceneLoader::LoadSceneAsync(std::string_view name) {
    auto r = std::make_shared<SceneLoadRequest>();
    r->name_ = std::string(name);
    r->stamp_ = S().frameSerial;
    S().pending.push_back(r);
    return r;
}

bool SceneLoader::LoadSceneNow(std::string_view name) { return Switch(std::string(name)); }

void SceneLoader::BeginFrame() {
    State& s = S();
    ++s.frameSerial;
    std::vector<std::shared_ptr<SceneLoadRequest>> due, later;
    for (auto& r : s.pending) (r->stamp_ < s.frameSerial ? due : later).push_back(r);
    s.pending = std::move(later);
    for (auto& r : due) {
        r->succeeded_ = Switch(r->name_);
        r->done_ = true;
    }
}

void SceneLoader::Clear() {
    for (auto& r : S().pending) r->done_ = true;
    S().pending.clear();
}

}  // namespace engine
