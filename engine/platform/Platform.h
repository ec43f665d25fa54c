#pragma once
// The SDL event pump: input events go to Input, minimising and restoring the window send
// OnAppBackground(true/false), closing it quits, and resizes are announced to subscribers.
#include <memory>
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

class Platform {
public:
    // Raised in the input phase when the window's size changes (width, height in window pixels).
    static Event<int, int>& windowResized();
    // Whether the app is in the background (the window is minimised).
    static bool inBackground();
    // Test API: sends the app to the background (true) or back (false) at the next input
    // phase, exactly as minimising or restoring the window would. Repeats are ignored.
    static void SimulateBackground(bool background);
};

// The platform module runs first in the input phase.
std::unique_ptr<EngineModule> CreatePlatformModule();

}  // namespace engine
