#include "engine/resources/ResourcesModule.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "engine/resources/TemplateLoader.h"
#include "engine/resources/TextAsset.h"

namespace engine {
namespace {
void RegisterBuiltins() {
    TemplateLoader::RegisterLoader();
    TextAsset::RegisterLoader();
    ComponentRegistry::Install();
}
// Also at start-up, so templates load before (or without) a booted engine.
[[maybe_unused]] const bool builtinsAtStart = (RegisterBuiltins(), true);
}  // namespace

bool ResourcesModule::Boot(const EngineConfig& config) {
    Resources::UnloadAll();
    SceneLoader::Clear();
    Resources::SetRoot(config.resourceDir);  // "" = the built-in resource folder
    RegisterBuiltins();
    return true;
}

// Start of the frame: what was asked for during the previous frame is ready before input,
// starts, physics and OnFrame of this one.
void ResourcesModule::PollPlatform() {
    Resources::BeginFrame();
    SceneLoader::BeginFrame();
}

void ResourcesModule::Shutdown() {
    SceneLoader::Clear();
    Resources::UnloadAll();
}

std::unique_ptr<EngineModule> CreateResourcesModule() { return std::make_unique<ResourcesModule>(); }

}  // namespace engine
