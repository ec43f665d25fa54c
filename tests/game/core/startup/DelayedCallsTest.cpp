// The root's delayed calls: real time (runs while paused), game time (frozen while paused and
// cancellable), the end of the frame, the count-down, asynchronous loads, and stopping them.
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <vector>
#include "support/GameBoot.h"
#include "game/core/utils/GameUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

// Calls fire on a frame, not between two, so the timing checks allow this much slack.
constexpr float kDt = 0.02f;

class DelayedCalls : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the test framework skip the test body, which would otherwise
    // use a root that was never made.
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }
    // The time scale is global, so a test that ends paused must not hand the pause on.
    void TearDown() override { GameUtils::SetTimeScale(1); }
    engine::test::Harness h{gameboot::Quick()};
};

}  // namespace

TEST_F(DelayedCalls, RealTimeDelaysRunWhilePausedAndGameTimeDelaysDoNot) {
    int now = 0;
    Game()->DelayAction(0, [&] { ++now; });
    EXPECT_EQ(now, 1) << "a delay of 0 runs before the call returns";

    // Set before either delay starts, so no game time at all passes for the second one.
    GameUtils::SetTimeScale(0);
    double realFired = -1;
    bool gameFired = false;
    const double start = engine::Time::unscaledTime();
    Game()->DelayAction(2, [&] { realFired = engine::Time::unscaledTime(); });
    auto handle = Game()->DelayActionUseCoroutine(2, [&] { gameFired = true; });
    EXPECT_TRUE(handle.IsRunning());
    h.RunSeconds(3);
    ASSERT_GE(realFired, 0) << "the real-time delay stood still at time scale 0";
    // Firing on the first frame after 2 seconds may be late by up to one frame; the small extra
    // covers rounding.
    EXPECT_NEAR(realFired - start, 2.0, kDt + 1e-3);
    EXPECT_FALSE(gameFired);

    GameUtils::SetTimeScale(1);
    // The three paused seconds counted for nothing, so the game-time delay still has its full 2
    // seconds to go.
    h.RunSeconds(2.1f);
    EXPECT_TRUE(gameFired);
}

TEST_F(DelayedCalls, AGameTimeDelayCanBeStopped) {
    bool fired = false;
    auto handle = Game()->DelayActionUseCoroutine(0.5f, [&] { fired = true; });
    h.RunFrames(5);
    Game()->GameStopCoroutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Game()->GameStopCoroutine(handle);  // again: harmless
    // Twice the original delay, so a call that survived the stop would have fired by now.
    h.RunSeconds(1);
    EXPECT_FALSE(fired);
    // Without a callback there is nothing to run: refused.
    EXPECT_FALSE(Game()->DelayActionUseCoroutine(1, nullptr));
}

TEST_F(DelayedCalls, AThrowingCallbackHarmsNoOtherDelayedCall) {
    engine::LogCapture log;
    int ran = 0;
    // Started first and due at the same moment as the next one, so an exception that escaped would
    // cut that one off.
    Game()->DelayAction(0.1f, [] { throw std::runtime_error("boom"); });
    Game()->DelayAction(0.1f, [&] { ++ran; });
    auto task = Game()->DelayTask(0.2f, [&] { ++ran; });
    EXPECT_FALSE(task->isDone());
    h.RunSeconds(0.3f);
    // One from the plain delay and one from the task; the throwing callback adds nothing.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(task->isDone());
    EXPECT_TRUE(log.Contains("boom"));
    // A task without a callback completes as well.
    auto bare = Game()->DelayTask(0.1f, nullptr);
    h.RunSeconds(0.2f);
    EXPECT_TRUE(bare->isDone());
}

TEST_F(DelayedCalls, EndOfFrameRunsInTheSameFrameAfterDrawing) {
    std::vector<long> frames;
    long asked = -1;
    // Asked during a frame (from a routine step), it runs at that frame's end.
    Game()->DelayActionUseCoroutine(0.05f, [&] {
        asked = engine::Time::frameCount();
        Game()->WaitEndOfFrame([&] { frames.push_back(engine::Time::frameCount()); });
        Game()->DelayActionFixedUpdate([&] { frames.push_back(engine::Time::frameCount()); });
        Game()->WaitEndOfFrame(nullptr);  // skipped
    });
    h.RunFrames(6);
    // Two entries, from the end-of-frame call and the fixed-update call; the empty callback leaves
    // none.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], asked);
    EXPECT_EQ(frames[1], asked);
}

TEST_F(DelayedCalls, CountDownReportsTheRemainingSecondsOneApart) {
    std::vector<std::pair<float, double>> steps;
    double doneAt = -1;
    const double start = engine::Time::time();
    // Counting 3 down by 1 reports 2, 1 and 0 after about 1, 2 and 3 seconds. The starting value
    // is never reported, and the step that reaches 0 is followed by the done callback.
    Game()->StartCountDownt(
        3, 1, [&](float remaining) { steps.emplace_back(remaining, engine::Time::time()); },
        [&] { doneAt = engine::Time::time(); });
    // Half a second beyond the end, so that a surplus step would be caught.
    h.RunSeconds(3.5f);
    ASSERT_EQ(steps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(steps[i].first, 2.0f - i);
        // Each wait can end up to a frame late, so the allowance is wider than for a single delay.
        EXPECT_NEAR(steps[i].second - start, i + 1.0, 2 * kDt);
    }
    EXPECT_DOUBLE_EQ(doneAt, steps.back().second) << "done follows the last step in the same frame";

    // Paused, the count-down waits.
    int paused = 0;
    GameUtils::SetTimeScale(0);
    Game()->StartCountDownt(1, 0.5f, [&](float) { ++paused; }, nullptr);
    h.RunSeconds(2);
    EXPECT_EQ(paused, 0);
}

TEST_F(DelayedCalls, CountDownEdgeCases) {
    // Nothing to count: done at once, no step.
    int stepsZero = 0, doneZero = 0;
    Game()->StartCountDownt(0, 1, [&](float) { ++stepsZero; }, [&] { ++doneZero; });
    EXPECT_EQ(doneZero, 1);
    EXPECT_EQ(stepsZero, 0);

    // A step that never brings the count to 0 is refused instead of running for ever.
    engine::LogCapture log;
    // Zero and a negative step never lower the count. Not-a-number needs its own care, since every
    // ordering comparison with it is false and a plain "step <= 0" test would let it through.
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        int calls = 0;
        // Both callbacks raise the same counter, so 0 shows that neither a step nor the end was
        // reported.
        auto handle = Game()->StartCountDownt(3, step, [&](float) { ++calls; }, [&] { ++calls; });
        EXPECT_FALSE(handle) << step;
        h.RunFrames(3);
        EXPECT_EQ(calls, 0) << step;
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error), 3u);

    // Stopped half way: no further steps and no done.
    int steps = 0, done = 0;
    auto handle = Game()->StartCountDownt(5, 0.5f, [&](float) { ++steps; }, [&] { ++done; });
    // Steps fall due at 0.5 and 1.0 seconds; the extra 0.05 lets the second one run before the
    // stop, well ahead of the third.
    h.RunSeconds(1.05f);
    Game()->GameStopCoroutine(handle);
    const int at = steps;
    EXPECT_EQ(at, 2);
    // Longer than the 4 seconds that were left, so both a further step and the done callback would
    // have had time to come.
    h.RunSeconds(5);
    EXPECT_EQ(steps, at);
    EXPECT_EQ(done, 0);
}

TEST_F(DelayedCalls, StoppingEverythingSparesRealTimeDelays) {
    bool real = false, game = false, count = false;
    Game()->DelayAction(0.5f, [&] { real = true; });
    Game()->DelayActionUseCoroutine(0.5f, [&] { game = true; });
    // Without a step callback the count-down still runs, so only the stop keeps its done callback
    // from firing.
    Game()->StartCountDownt(0.5f, 0.25f, nullptr, [&] { count = true; });
    Game()->GameStopAllCoroutine();
    h.RunSeconds(1);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    EXPECT_FALSE(count);
    // The home back-key watcher went with them.
    EXPECT_FALSE(Game()->sceneMgr->corouCheckInputHome.IsRunning());
}

TEST_F(DelayedCalls, AsyncLoadCallsBackWithTheFinishedRequest) {
    std::shared_ptr<engine::LoadRequest<engine::GameObject>> found, missing;
    Game()->LoadObjectAsync("UI/PopupText", [&](auto request) { found = request; });
    Game()->LoadObjectAsync("UI/NoSuchScreen", [&](auto request) { missing = request; });
    Game()->LoadObjectAsync("UI/PopupText", nullptr);  // no callback: nothing to call
    // Both pointers stay empty until their callbacks run, so waiting for the two proves that a
    // path with no asset is answered as well.
    ASSERT_TRUE(h.RunUntil([&] { return found && missing; }, 60));
    EXPECT_TRUE(found->isDone());
    EXPECT_TRUE(found->asset());
    EXPECT_TRUE(missing->isDone());
    // A failed load is a finished request without an asset, so a callback has to check the asset
    // and not only whether the request is done.
    EXPECT_FALSE(missing->asset());
}
