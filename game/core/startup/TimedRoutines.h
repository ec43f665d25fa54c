#pragma once
// The game-clock waits shared by the root's delayed calls and the advertising flow's runner.
// Start them on the component that should own them: owner->StartCoroutine(AfterGameSeconds(...)).
#include <functional>
#include "engine/core/Routine.h"

namespace Tumblewick {

// Waits that many game seconds (standing still while paused), then runs the action (if set).
engine::Routine AfterGameSeconds(float seconds, std::function<void()> action);
// remaining = total; while remaining > 0: remaining -= step, wait step game seconds, then
// onStep(remaining); finally onDone. Either action may be empty. The caller checks that step
// is a positive number (any other step would never bring the count to 0).
engine::Routine CountDownGameSeconds(float total, float step, std::function<void(float)> onStep,
                                     std::function<void()> onDone);

}  // namespace Tumblewick
