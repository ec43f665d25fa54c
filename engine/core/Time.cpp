/*
 * Keeps the scaled and unscaled clocks and turns frame time into a number of fixed steps.
 * AdvanceFrame feeds the accumulator and TakeSteps drains it, so each frame needs them in that
 * order.
 */
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include <cmath>

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0) {
        Log::Warning("Time scale must be a finite value >= 0; ignored");
        return;
    }
    s.timeScale = scale;
    // The step shrinks with the scale, so the step rate per real second holds: at scale 0.5 a 0.02
    // s frame adds 0.01 s and the step is 0.01 s, still one step.
    s.fixedDeltaTime = scale > 0 ? kBaseFixedDelta * scale : kBaseFixedDelta;
}

void Time::SetFixedDeltaTime(float dt) {
    if (!std::isfinite(dt) || dt <= 0) {
        Log::Warning("Fixed delta time must be a finite value > 0; ignored");
        return;
    }
    s.fixedDeltaTime = dt;
}

void Time::AdvanceFrame(float realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    if (realDelta > kMaxFrameDelta) realDelta = kMaxFrameDelta;
    s.frameCount++;
    s.unscaledDeltaTime = realDelta;
    s.unscaledTime += realDelta;
    s.deltaTime = realDelta * s.timeScale;
    s.time += s.deltaTime;
    if (s.timeScale > 0) s.accumulator += s.deltaTime;
}

int Time::TakeSteps() {
    if (s.timeScale <= 0) {
        s.accumulator = 0;
        return 0;
    }
    const double dt = s.fixedDeltaTime;
    // A tiny tolerance keeps 0.02 s frames from drifting into an extra or missing step.
    int n = static_cast<int>(std::floor(s.accumulator / dt + 1e-6));
    if (n > kMaxStepsPerFrame) {
        n = kMaxStepsPerFrame;
        s.accumulator = 0;  // drop the surplus
    } else {
        s.accumulator -= n * dt;
        // The tolerance above can round n up, which leaves a remainder just below zero.
        if (s.accumulator < 0) s.accumulator = 0;
    }
    return n;
}

void Time::Reset() { s = kInitial; }

}  // namespace engine
