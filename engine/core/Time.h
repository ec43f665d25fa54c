#pragma once
// Game clocks. All values are read on the main thread inside the frame loop.

namespace engine {

class Time {
public:
    // Scaled seconds since start; stands still at scale 0.
    static double time() { return s.time; }
    static float deltaTime() { return s.deltaTime; }
    static double unscaledTime() { return s.unscaledTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.unscaledTime); }
    static long frameCount() { return s.frameCount; }
    static float timeScale() { return s.timeScale; }
    // Step length: 0.02 x scale, or 0.02 at scale 0 (when no steps run at all).
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    // True while the physics steps of a frame are running.
    static bool inFixedStep() { return s.inFixedStep; }
    // How far the clock has gone from the last physics step towards the next, 0 to 1: the
    // time left over in the step accumulator over the step length (0 at scale 0).
    static float stepFraction() {
        double f = s.accumulator / s.fixedDeltaTime;
        return f > 0 ? (f < 1 ? static_cast<float>(f) : 1.0f) : 0.0f;
    }

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float dt);

    static constexpr float kBaseFixedDelta = 0.02f;
    static constexpr float kMaxFrameDelta = 0.1f;
    static constexpr int kMaxStepsPerFrame = 5;

    // Engine side: advance the clocks by one frame of realDelta seconds (already clamped).
    static void AdvanceFrame(float realDelta);
    // Engine side: number of physics steps to run this frame (consumes the accumulator).
    static int TakeSteps();
    static void SetInFixedStep(bool v) { s.inFixedStep = v; }
    static void Reset();

private:
    struct State {
        double time, unscaledTime;
        float deltaTime, unscaledDeltaTime;
        long frameCount;
        float timeScale, fixedDeltaTime;
        double accumulator;
        bool inFixedStep;
    };
    static constexpr State kInitial{0, 0, 0, 0, 0, 1, kBaseFixedDelta, 0, false};
    static inline State s = kInitial;
};

}  // namespace engine
