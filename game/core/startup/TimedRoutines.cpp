/*
 * Builds delayed calls and countdowns from engine waits, taking the actions by value so they
 * survive each suspension.
 */
#include "game/core/startup/TimedRoutines.h"

namespace Tumblewick {

engine::Routine AfterGameSeconds(float seconds, std::function<void()> action) {
    co_await engine::Seconds(seconds);
    if (action) action();
}

engine::Routine CountDownGameSeconds(float total, float step, std::function<void(float)> onStep,
                                     std::function<void()> onDone) {
    float remaining = total;
    while (remaining > 0) {
        // Lowered before the wait, so a total of 1 with step 0.4 reports about 0.6, 0.2 and -0.2,
        // then finishes after 1.2 seconds.
        remaining -= step;
        co_await engine::Seconds(step);
        if (onStep) onStep(remaining);
    }
    if (onDone) onDone();
}

}  // namespace Tumblewick
