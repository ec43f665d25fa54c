#pragma once
// The scene object that runs the advertising flow's waits on the game clock (retry delays,
// count-downs) when no delayed call has been linked from the root singleton. Made on first
// use and kept across scene loads.
#include <functional>
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tumblewick {

class AdsRoutineRunner final : public engine::Component {
public:
    // The runner, made when there is none (null only when no scene object can be made).
    static AdsRoutineRunner* Instance();

    // Runs the action once after that many game seconds (standing still while paused).
    engine::RoutineHandle Delay(float seconds, std::function<void()> action);
    // remaining = total; while remaining > 0: remaining -= step, wait step game seconds, then
    // onStep(remaining); finally onDone. A step that is not a positive number is refused
    // (logged, empty handle).
    engine::RoutineHandle CountDown(float total, float step, std::function<void(float)> onStep,
                                    std::function<void()> onDone);
};

}  // namespace Tumblewick
