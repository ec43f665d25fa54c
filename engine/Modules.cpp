/*
 * Registers the engine's built-in modules, from resources through to the user interface, handing
 * ownership of each to the engine.
 */
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/physics/Physics2D.h"
#include "engine/resources/ResourcesModule.h"
#include "engine/render/Render.h"
#include "engine/services/Services.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Ui.h"

namespace engine {

// The set does not depend on the settings: with audio turned off, for example, its module is still
// added and plays sounds silently.
void AddBuiltinModules(Engine& engine, const EngineConfig& config) {
    (void)config;
    engine.AddModule(CreateResourcesModule());
    engine.AddModule(CreateTweenModule());
    engine.AddModule(CreatePhysicsModule());
    engine.AddModule(CreatePlatformModule());
    engine.AddModule(CreateRenderModule());
    engine.AddModule(CreateAudioModule());
    engine.AddModule(CreateServicesModule());
    engine.AddModule(CreateFxModule());
    engine.AddModule(CreateUiModule());
}

}  // namespace engine
