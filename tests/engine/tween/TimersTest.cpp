// Real-time timers, polled by the frame loop after the frame tweens.
#include <stdexcept>
#include <vector>
#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

using namespace engine;

namespace {

class TimersTest : public engine::test::TweenFixture {};

TEST_F(TimersTest, ZeroOrNegativeDelaysRunInsideTheCall) {
    int runs = 0;
    // A timer that has already run still gets an id of its own, but there is nothing left to
    // cancel or count.
    Timers::Id a = Timers::After(0, [&] { ++runs; });
    Timers::Id b = Timers::After(-5, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(Timers::Cancel(a));
    EXPECT_EQ(Timers::Count(), 0u);
    // Without a callback no timer is made, and 0 stands for that.
    EXPECT_EQ(Timers::After(1, nullptr), 0u);
}

TEST_F(TimersTest, DelaysRunOnUnscaledTimeInDueOrder) {
    std::vector<int> order;
    Time::SetTimeScale(0);
    // At 0.02 s a frame, 0.1 s is due on frame 5 and 0.04 s on frame 2, even with game time
    // stopped.
    Timers::After(0.1f, [&] { order.push_back(2); });
    Timers::After(0.04f, [&] { order.push_back(1); });
    Timers::After(0.1f, [&] { order.push_back(3); });  // same time: in the order they were set
    harness.RunFrames(1);
    EXPECT_TRUE(order.empty());
    harness.RunFrames(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    harness.RunFrames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Timers::Count(), 0u);
}

TEST_F(TimersTest, CancelStopsAPendingTimerEvenFromAnotherCallback) {
    int runs = 0;
    Timers::Id victim = 0;
    // Both timers fall due in the same poll and this one was set first, so the cancel must reach a
    // timer that is already due. The id is captured by reference because it is assigned on the
    // next line.
    Timers::After(0.02f, [&] { EXPECT_TRUE(Timers::Cancel(victim)); });
    victim = Timers::After(0.02f, [&] { ++runs; });
    Timers::Id plain = Timers::After(0.5f, [&] { ++runs; });
    EXPECT_TRUE(Timers::Cancel(plain));
    EXPECT_FALSE(Timers::Cancel(plain));
    EXPECT_FALSE(Timers::Cancel(12345678));
    harness.RunFrames(40);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimersTest, AThrowingCallbackIsLoggedAndHurtsNoOther) {
    LogCapture log;
    int runs = 0;
    Timers::After(0.02f, [] { throw std::runtime_error("timer broke"); });
    Timers::After(0.02f, [&] { ++runs; });
    // Throws inside the call itself, and something that is no std::exception; it must still be
    // caught and logged.
    Timers::After(0, [] { throw 7; });
    harness.RunFrames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("timer broke"));
}

TEST_F(TimersTest, TimersSetInsideACallbackWaitForALaterPoll) {
    std::vector<long> frames;
    Timers::After(0.02f, [&] {
        frames.push_back(Time::frameCount());
        // Although 0.001 s is less than a frame, this waits for the poll on frame 2; the zero
        // delay below runs at once and puts -1 in between.
        Timers::After(0.001f, [&] { frames.push_back(Time::frameCount()); });
        Timers::After(0, [&] { frames.push_back(-1); });
    });
    harness.RunFrames(3);
    EXPECT_EQ(frames, (std::vector<long>{1, -1, 2}));
}

}  // namespace
