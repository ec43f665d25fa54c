// The date marks that measure intervals across runs, and the count-downs of the advertising
// flow (on the root singleton, or the flow's own routine runner when there is no root).
#include <ctime>
#include <optional>
#include "support/GameBoot.h"
#include "AdsFixture.h"
#include "engine/io/Prefs.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/utils/TextConvert.h"
#include "engine/core/Log.h"
#include "game/services/AdsRoutineRunner.h"

using namespace ads_test;

namespace {

// Measures intervals from dates kept in the preferences and counts the remainder down on the game
// clock. A test stores a date in the past or future, starts the count-down and then runs frames,
// so the wall clock matters when the interval is started and the frames decide when steps arrive.
// StartIntervalCountdown returns an empty handle both when it refuses a key and when the interval
// is already over; the completion action tells these apart. The runner's own CountDown and Delay
// are tested directly as well, without any stored date.
class AdsTimeTrackerTest : public AdsFixture {
protected:
    // The key whose interval (30 s) the game constants give.
    static std::optional<PrefKey> CountdownKey() { return PrefKey::FreeGoldWathReward; }
    // Stores a date that many seconds in the past under the key.
    static void MarkSecondsAgo(PrefKey key, int seconds) {
        // The date has whole seconds, and a negative argument gives a date in the future.
        PrefsStore::Set<DateTime>(key, DateTime::FromUnix(static_cast<int64_t>(std::time(nullptr)) - seconds));
    }
};

TEST_F(AdsTimeTrackerTest, AKeyWithoutAnIntervalStartsNothing) {
    engine::LogCapture log;
    int done = 0;
    auto handle = AdsTimeTracker::StartIntervalCountdown(PrefKey::SessionPlay, 1, {}, [&] { ++done; });
    EXPECT_FALSE(handle);
    // Unlike an interval that is over, a key without one must not report completion.
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(log.Contains("SessionPlay has no count-down interval"));
}

TEST_F(AdsTimeTrackerTest, AnIntervalAlreadyOverEndsAtOnce) {
    auto key = CountdownKey();
    ASSERT_TRUE(key);
    int neverMarked = 0;
    // No frame runs here, so the completion action has to be called inside the start call itself.
    EXPECT_FALSE(AdsTimeTracker::StartIntervalCountdown(*key, 1, {}, [&] { ++neverMarked; }));
    EXPECT_EQ(neverMarked, 1) << "no date stored yet";
    // 31 s is just past the 30 s interval and 3600 s is far past it.
    for (int secondsAgo : {31, 3600}) {
        MarkSecondsAgo(*key, secondsAgo);
        int done = 0;
        EXPECT_FALSE(AdsTimeTracker::StartIntervalCountdown(*key, 1, {}, [&] { ++done; }));
        EXPECT_EQ(done, 1) << secondsAgo;
    }
}

TEST_F(AdsTimeTrackerTest, AStoredTextThatIsNoDateCountsAsOver) {
    engine::LogCapture log;
    // The last text has the shape of a date, but February has no 30th day, so the check must cover
    // the calendar and not only the format.
    for (const char* bad : {"", "soon", "2024-02-30T10:00:00"}) {
        PrefsStore::Set<std::string>(PrefKey::FreeGoldWathReward, std::string(bad));
        int done = 0;
        EXPECT_FALSE(AdsTimeTracker::StartIntervalCountdown(PrefKey::FreeGoldWathReward, 1, {}, [&] { ++done; }));
        EXPECT_EQ(done, 1) << bad;
    }
    EXPECT_TRUE(log.Contains("is not a date"));
}

TEST_F(AdsTimeTrackerTest, ADateInTheFutureCountsAsJustMarked) {
    MarkSecondsAgo(PrefKey::FreeGoldWathReward, -3600);  // the clock was set back an hour
    int done = 0;
    std::vector<float> steps;
    // The elapsed time counts as zero, not as minus 3600 s, so 30 s are left and steps of 10
    // report 20, 10 and 0.
    ASSERT_TRUE(AdsTimeTracker::StartIntervalCountdown(PrefKey::FreeGoldWathReward, 10,
                                                       [&](float left) { steps.push_back(left); }, [&] { ++done; }));
    RunSeconds(30.5f);
    EXPECT_EQ(done, 1) << "the full interval, not an hour and a half";
    EXPECT_EQ(steps, (std::vector<float>{20, 10, 0}));
}

TEST_F(AdsTimeTrackerTest, WhatIsLeftOfTheIntervalIsCountedDown) {
    auto key = CountdownKey();
    ASSERT_TRUE(key);
    MarkSecondsAgo(*key, 10);
    std::vector<float> steps;
    int done = 0;
    auto handle = AdsTimeTracker::StartIntervalCountdown(*key, 5, [&](float left) { steps.push_back(left); },
                                                         [&] { ++done; });
    ASSERT_TRUE(handle);
    // With 20 s left, steps of 5 report 15, 10, 5 and 0. If the second turned over before the
    // start, 19 s are left and the first report is 14, hence the tolerance of 1 below.
    RunSeconds(19);
    EXPECT_EQ(done, 0);
    RunSeconds(1.5f);
    EXPECT_EQ(done, 1);
    // 20 s are left (the date has whole seconds, so one more may have passed).
    ASSERT_GE(steps.size(), 4u);
    EXPECT_NEAR(steps.front(), 15, 1);
    EXPECT_LE(steps.back(), 0);
}

TEST_F(AdsTimeTrackerTest, MarkTimeStoresTheLocalDateUnderTheKey) {
    auto key = CountdownKey();
    ASSERT_TRUE(key);
    AdsTimeTracker::MarkTime(*key);
    // Reads the raw preference by its text key instead of through PrefsStore, which pins both the
    // key's spelling and the stored form.
    auto stored = DateTime::Parse(engine::Prefs::GetString("freeGoldWathReward"));
    ASSERT_TRUE(stored.has_value()) << "a local date and time in text";
    // The clock may tick between marking and this check, so one second of difference is allowed.
    EXPECT_LE(std::abs(static_cast<double>(static_cast<int64_t>(std::time(nullptr)) - *stored->ToUnix())), 1.0);
    int done = 0;
    // A live handle shows that the interval has only just begun.
    EXPECT_TRUE(AdsTimeTracker::StartIntervalCountdown(*key, 1, {}, [&] { ++done; }));
    EXPECT_EQ(done, 0);
}

TEST_F(AdsTimeTrackerTest, ACountDownStepsOnTheGameClock) {
    AdsRoutineRunner* runner = AdsRoutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    std::vector<float> steps;
    int done = 0;
    ASSERT_TRUE(runner->CountDown(1, 0.25f, [&](float left) { steps.push_back(left); }, [&] { ++done; }));
    // At time scale 0 the game clock stands still while frames go on, so 3 s of frames must give
    // no step.
    engine::Time::SetTimeScale(0);
    RunSeconds(3);
    EXPECT_TRUE(steps.empty()) << "paused";
    engine::Time::SetTimeScale(1);
    // This is 17 frames of 1/16 s: 16 make up the full second and one is spare. A step of 0.25 s
    // is exactly 4 frames, which is why the reported floats can be compared for equality.
    RunSeconds(1.0625f);
    EXPECT_EQ(steps, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f}));
    EXPECT_EQ(done, 1);
}

TEST_F(AdsTimeTrackerTest, ACountDownNeedsAPositiveStep) {
    AdsRoutineRunner* runner = AdsRoutineRunner::Instance();
    ASSERT_NE(runner, nullptr);
    // NaN compares false with everything, so a plain check for a step at or below zero would let
    // it through.
    for (float step : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        int done = 0;
        EXPECT_FALSE(runner->CountDown(1, step, {}, [&] { ++done; })) << step;
        EXPECT_EQ(done, 0);
    }
}

TEST_F(AdsTimeTrackerTest, TheRunnerIsMadeOnceAndAgainAfterARestart) {
    AdsRoutineRunner* first = AdsRoutineRunner::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AdsRoutineRunner::Instance(), first);
    ads.reset();
    ASSERT_TRUE(harness->Restart());
    AdsRoutineRunner* second = AdsRoutineRunner::Instance();
    ASSERT_NE(second, nullptr);
    int done = 0;
    // A non-null pointer alone would not prove much; the delay shows that the new runner really
    // gets frames. 0.5 s is 8 frames.
    second->Delay(0.5f, [&] { ++done; });
    RunSeconds(0.5f);
    EXPECT_EQ(done, 1);
}

}  // namespace

namespace {

// With the game running, the count-down is one of the root singleton's delayed calls.
TEST(AdsTimeTrackerInGameTest, TheCountDownRunsOnTheRootSingleton) {
    engine::test::Harness h;
    ASSERT_TRUE(h.booted());
    ASSERT_TRUE(gameboot::BootToHome(h));
    // Nothing stored yet: the key table's default lies long past, so the first claim is free.
    int done = 0;
    EXPECT_FALSE(AdsTimeTracker::StartIntervalCountdown(PrefKey::FreeGoldWathReward, 1, {}, [&] { ++done; }));
    EXPECT_EQ(done, 1);

    AdsTimeTracker::MarkTime(PrefKey::FreeGoldWathReward);
    EXPECT_TRUE(engine::Prefs::HasKey("freeGoldWathReward"));
    int steps = 0;
    ASSERT_TRUE(AdsTimeTracker::StartIntervalCountdown(PrefKey::FreeGoldWathReward, 1, [&](float) { ++steps; },
                                                       [&] { ++done; }));
    // With a step of 1 s, two steps fit into 2.5 s.
    h.RunSeconds(2.5f);
    EXPECT_GE(steps, 2);
    // Stopping the root's routines stops the count-down with them.
    GameMgr::instance->GameStopAllCoroutine();
    const int stepsAtStop = steps;
    // 31 s outlasts the whole 30 s interval, so a count-down that survived the stop would have
    // stepped further and raised done to 2.
    h.RunSeconds(31);
    EXPECT_EQ(steps, stepsAtStop);
    EXPECT_EQ(done, 1);
}

}  // namespace
