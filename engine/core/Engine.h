#pragma once
// The engine: boot, the frame loop and the modules that plug into it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;

struct EngineConfig {
    bool headless = true;
    // Headless runs advance the clocks by this fixed amount each frame and never sleep.
    float fixedFrameDelta = 1.0f / 90.0f;
    int targetFrameRate = 90;
    std::string dataDir;      // "" = TUMBLEWICK_DATA_DIR or SDL's per-user folder
    std::string resourceDir;  // "" = the built-in resource folder
    uint32_t seed = 12345;
    // Renderer when headless: "software" (screenshots) or "null" (benchmarks).
    std::string headlessRenderer = "software";
    int windowWidth = 1100, windowHeight = 600;
    bool audio = true;
    std::vector<std::string> args;  // extra command-line arguments for modules
};

// A piece of the engine that takes part in the frame. Every phase is optional; within a
// phase the modules run by ascending Order().
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* Name() const = 0;
    virtual int Order() const { return 0; }
    virtual bool Boot(const EngineConfig&) { return true; }
    virtual void Shutdown() {}
    // (1) platform events and input state
    virtual void PollPlatform() {}
    // (3) UI pointer events
    virtual void UiEvents() {}
    // (5) one physics step: begin (step tweens), the step itself, end (step routines)
    virtual void FixedStepBegin(float) {}
    virtual void FixedStep(float) {}
    virtual void FixedStepEnd(float) {}
    // (7, 8) per-frame systems after OnFrame: tweens, routines, timers
    virtual void Update() {}
    // (9) animators and their events
    virtual void Animate() {}
    // (10) particles, trails and UI layout
    virtual void LateUpdate() {}
    // (11) drawing
    virtual void Render() {}
    // (12, 13) end-of-frame waits and event dispatch, before deferred destruction
    virtual void EndOfFrame() {}
    // after deferred destruction: flushing preferences, finishing loads
    virtual void FrameFinished() {}
    // Lifecycle notifications.
    virtual void ObjectDeactivated(GameObject&) {}
    virtual void ObjectDestroyed(GameObject&) {}
    virtual void ComponentDisabled(Component&) {}
    virtual void SceneUnloading() {}
};

class Engine {
public:
    static Engine& Get();
    // Runs the boot hooks (BootHooks.h), then boots every module. Returns false (with a log
    // line) when a module cannot start.
    bool Boot(const EngineConfig& config);
    void Shutdown();
    bool booted() const { return booted_; }
    const EngineConfig& config() const { return config_; }

    void RunFrame();
    // Runs frames until Quit() or maxFrames (-1 = no limit). Returns the exit code.
    int Run(long maxFrames = -1);
    // Sends OnAppQuit to every component and ends the loop after the current frame.
    void Quit();
    bool quitRequested() const { return quit_; }
    // Sends OnAppBackground(background) to every active, enabled component.
    void SendAppBackground(bool background);

    void AddModule(std::unique_ptr<EngineModule> module);
    template <typename T> T* GetModule() const {
        for (auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

    // Overrides the real clock for headless runs (seconds per frame).
    void SetFixedFrameDelta(float dt) { config_.fixedFrameDelta = dt; }

private:
    void NotifyQuit();
    EngineConfig config_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    bool booted_ = false;
    bool quit_ = false;
    bool quitSent_ = false;
    uint64_t lastTicks_ = 0;
};

// Creates the engine's built-in modules (physics, rendering, audio, input, UI, ...).
void AddBuiltinModules(Engine& engine, const EngineConfig& config);

}  // namespace engine
