#include "engine/core/Engine.h"
#include "engine/core/BootHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include <SDL.h>
#include <algorithm>

namespace engine {

Engine& Engine::Get() {
    static Engine e;
    return e;
}

void Engine::AddModule(std::unique_ptr<EngineModule> module) {
    if (!module) return;
    modules_.push_back(std::move(module));
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

bool Engine::Boot(const EngineConfig& config) {
    if (booted_) Shutdown();
    config_ = config;
    quit_ = false;
    quitSent_ = false;
    Time::Reset();
    Random::Seed(config.seed);
    ProjectSettings::SetCurrent(ProjectSettings::Neutral());  // until the project's are read below
    // Player data: the data folder, this run's log file and the preference store.
    if (!config_.dataDir.empty()) Files::SetDataDir(config_.dataDir);
    else Files::ResetDataDir();
    Log::OpenFile(Files::DataDir());
    Prefs::Reset();
    Prefs::Load(Files::DataDir());
    // The project's layers, tags, physics and audio settings: the modules start on them, so
    // nothing starts without them.
    ProjectSettingsResult project =
        ProjectSettings::Load(config_.resourceDir.empty() ? std::string(TW_RESOURCE_DIR) : config_.resourceDir);
    if (!project) {
        Log::Error("Cannot start without the project settings: " + project.error);
        booted_ = true;  // let Shutdown undo what did start
        Shutdown();
        return false;
    }
    ProjectSettings::SetCurrent(*project.settings);
    BootHooks::RunAll();  // state above the engine, put back as at program start
    AddBuiltinModules(*this, config_);
    for (auto& m : modules_) {
        if (!m->Boot(config_)) {
            Log::Error(std::string("Engine module failed to start: ") + m->Name());
            booted_ = true;  // let Shutdown unwind what did start
            Shutdown();
            return false;
        }
    }
    booted_ = true;
    lastTicks_ = SDL_GetPerformanceCounter();
    return true;
}

void Engine::Shutdown() {
    if (!booted_) return;
    NotifyQuit();
    Scene::Clear();
    Routines::Clear();
    Lifecycle::Clear();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->Shutdown();
    modules_.clear();
    Prefs::Flush(true);
    Log::CloseFile();
    booted_ = false;
}

void Engine::NotifyQuit() {
    if (quitSent_) return;
    quitSent_ = true;
    Lifecycle::ForEachLive("OnAppQuit", [](Component& c) { c.OnAppQuit(); });
}

void Engine::Quit() {
    NotifyQuit();
    Prefs::Flush(true);
    quit_ = true;
}

void Engine::SendAppBackground(bool background) {
    Lifecycle::ForEachLive("OnAppBackground", [background](Component& c) { c.OnAppBackground(background); });
    // An app in the background may be ended without another word.
    if (background) Prefs::Flush(true);
}

void Engine::RunFrame() {
    // (1) platform events and input
    for (auto& m : modules_) m->PollPlatform();

    // (2) clocks
    float delta;
    if (config_.headless) {
        delta = config_.fixedFrameDelta;
    } else {
        uint64_t now = SDL_GetPerformanceCounter();
        delta = static_cast<float>(static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency()));
        lastTicks_ = now;
    }
    Time::AdvanceFrame(delta);

    // (3) UI pointer events, (4) pending starts
    for (auto& m : modules_) m->UiEvents();
    Lifecycle::RunPendingStarts();

    // (5) physics steps
    int steps = Time::TakeSteps();
    for (int i = 0; i < steps; ++i) {
        float dt = Time::fixedDeltaTime();
        Time::SetInFixedStep(true);
        Lifecycle::RunStepHooks();
        for (auto& m : modules_) m->FixedStepBegin(dt);
        for (auto& m : modules_) m->FixedStep(dt);
        Time::SetInFixedStep(false);
        for (auto& m : modules_) m->FixedStepEnd(dt);
        Routines::ResumeAfterStep();
    }

    // (6) OnFrame, (7) tweens and timers (modules), (8) routines
    Lifecycle::RunFrameHooks();
    for (auto& m : modules_) m->Update();
    Routines::ResumeFrame();

    // (9) animators, (10) particles / trails / layout, (11) render
    for (auto& m : modules_) m->Animate();
    for (auto& m : modules_) m->LateUpdate();
    for (auto& m : modules_) m->Render();

    // (12) end-of-frame waits, (13) event dispatch and deferred destruction
    Routines::ResumeEndOfFrame();
    for (auto& m : modules_) m->EndOfFrame();
    Lifecycle::ProcessDestroyQueue();
    for (auto& m : modules_) m->FrameFinished();
    Prefs::EndOfFrame();

    if (!config_.headless && config_.targetFrameRate > 0) {
        double budget = 1.0 / config_.targetFrameRate;
        uint64_t now = SDL_GetPerformanceCounter();
        double spent = static_cast<double>(now - lastTicks_) / static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
}

int Engine::Run(long maxFrames) {
    if (!booted_) return 1;
    long n = 0;
    while (!quit_ && (maxFrames < 0 || n < maxFrames)) {
        RunFrame();
        ++n;
    }
    NotifyQuit();
    return 0;
}

}  // namespace engine
