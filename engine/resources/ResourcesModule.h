#pragma once
// Engine module for resources, templates and scenes: sets the resource folder and the
// built-in loaders at boot, installs the object copier used by Instantiate, finishes
// asynchronous loads and scene switches at the start of each frame, and drops the cache at
// shutdown.
#include <memory>
#include "engine/core/Engine.h"

namespace engine {

class ResourcesModule final : public EngineModule {
public:
    const char* Name() const override { return "resources"; }
    // After the io module, before the modules whose assets it may load.
    int Order() const override { return -900; }
    bool Boot(const EngineConfig& config) override;
    void PollPlatform() override;
    void Shutdown() override;
};

std::unique_ptr<EngineModule> CreateResourcesModule();

}  // namespace engine
