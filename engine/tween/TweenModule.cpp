// The tween library's place in the frame loop.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Holds no state of its own: it passes the engine's frame, physics step and object lifecycle calls
// on to the one shared TweenManager.
class TweenModule final : public EngineModule {
public:
    const char* Name() const override { return "Tweens"; }
    // Starts from an empty manager even if tweens or timers were created before boot.
    bool Boot(const EngineConfig&) override {
        detail::TweenManager::Get().Clear();
        Timers::Clear();
        return true;
    }
    void Shutdown() override {
        detail::TweenManager::Get().Clear();
        Timers::Clear();
    }
    // Step-mode tweens run right after the OnStep hooks, before forces and the world step.
    void FixedStepBegin(float dt) override { detail::TweenManager::Get().Update(TweenUpdate::Step, dt); }
    // The two passes take their tween lists separately, so an unscaled tween created by a scaled
    // tween's callback already gets its first update in the same frame.
    void Update() override {
        auto& m = detail::TweenManager::Get();
        m.Update(TweenUpdate::Frame, Time::deltaTime());
        m.Update(TweenUpdate::FrameUnscaled, Time::unscaledDeltaTime());
        Timers::Poll();
    }
    void ObjectDeactivated(GameObject& g) override { detail::TweenManager::Get().OwnerDeactivated(g); }
    void ObjectDestroyed(GameObject& g) override { detail::TweenManager::Get().OwnerDestroyed(g); }
};

}  // namespace

std::unique_ptr<EngineModule> CreateTweenModule() { return std::make_unique<TweenModule>(); }

}  // namespace engine
