#include "engine/core/Engine.h"

namespace engine {

void AddBuiltinModules(Engine& engine, const EngineConfig& config) {
    (void)engine;
    (void)config;
}

}  // namespace engine
