/*
 * Drains SDL's event queue on each poll and routes it: quitting goes to the engine, window changes
 * update the state kept here, and other events are queued for Input. Real minimise and restore
 * events and the ones simulated by tests end in the same SetBackground call, so both have the same
 * effects. Input processes its queue only after both sources are drained. The state lives outside
 * the module object, because the static Platform functions read and write it too.
 */
#include "engine/platform/Platform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include <SDL.h>
#include <vector>

namespace engine {

namespace {

struct PlatformState {
    Event<int, int> resized;
    bool background = false;
    std::vector<bool> simulated;  // background changes asked for by tests
};

// Built on first use, so code can subscribe to resized before the module boots. Boot and Shutdown
// reset the other two fields but leave the subscribers in place.
PlatformState& P() {
    static PlatformState s;
    return s;
}

void SetBackground(bool background) {
    auto& p = P();
    // A repeat stops here, so the engine hears only real changes. The flag is set before the
    // engine is told, so a handler that asks inBackground() gets the new answer.
    if (p.background == background) return;
    p.background = background;
    // Fingers down when the app leaves are cancelled, as on a phone.
    if (background) Input::QueueCancelAll();
    Log::Info(background ? "App went to the background" : "App came back to the foreground");
    Engine::Get().SendAppBackground(background);
}

class PlatformModule final : public EngineModule {
public:
    const char* Name() const override { return "platform"; }
    int Order() const override { return -1000; }

    bool Boot(const EngineConfig& config) override {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("Could not start SDL events: ") + SDL_GetError());
            return false;
        }
        eventsStarted_ = true;
        Input::Reset();
        Input::SetWindowSize(config.windowWidth, config.windowHeight);
        auto& p = P();
        p.background = false;
        p.simulated.clear();
        // Anything left in SDL's queue belongs to an earlier run.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return true;
    }

    void Shutdown() override {
        Input::Reset();
        P().simulated.clear();
        P().background = false;
        // SDL counts subsystem starts, so this quit must match one successful start in Boot.
        if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
        eventsStarted_ = false;
    }

    void PollPlatform() override {
        SyncTextInput();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        auto& p = P();
        // The list is moved out before it is walked, because a background handler may call
        // SimulateBackground. Such a request waits for the next poll.
        std::vector<bool> sim = std::move(p.simulated);
        p.simulated.clear();
        for (bool b : sim) SetBackground(b);
        Input::ProcessFrame();
    }

private:
    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                Engine::Get().Quit();
                return;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetBackground(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        SetBackground(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Input::SetWindowSize(e.window.data1, e.window.data2);
                        P().resized.Raise(e.window.data1, e.window.data2);
                        break;
                    default:
                        break;  // focus changes send nothing
                }
                return;
            default:
                Input::QueueSdlEvent(e);
        }
    }

    // SDL delivers typed text only while its text input is on; it follows the UI's focus.
    void SyncTextInput() {
        // Text input belongs to SDL's video part, while this module starts only events, so a run
        // without video has nothing to switch.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
        bool want = Input::textFocus();
        if (SDL_IsTextInputActive() != (want ? SDL_TRUE : SDL_FALSE)) {
            if (want) SDL_StartTextInput();
            else SDL_StopTextInput();
        }
    }

    bool eventsStarted_ = false;
};

}  // namespace

Event<int, int>& Platform::windowResized() { return P().resized; }
bool Platform::inBackground() { return P().background; }
void Platform::SimulateBackground(bool background) { P().simulated.push_back(background); }

std::unique_ptr<EngineModule> CreatePlatformModule() { return std::make_unique<PlatformModule>(); }

}  // namespace engine
