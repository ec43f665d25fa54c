/*
 * Measures when pooled copies switch themselves off or go back to the pool, using small templates
 * built from JSON text. AutoDeSpawn and AutoDisable are timed in real seconds under different time
 * scales, so a game-time delay stretches while a real-time one does not. AutoDespawnLeaveGame is
 * driven by a reset event instead, through a hub that its own fixture installs. Time scale and hub
 * source are global state, which is why the fixtures put both back in TearDown.
 */
#include <gtest/gtest.h>
#include <functional>
#include "game/core/effects/AutoDeSpawn.h"
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/effects/AutoDisable.h"
#include "game/core/events/GameEvents.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/PoolMember.h"
#include "game/core/pool/PrefabPool.h"
#include "engine/core/Time.h"
#include "engine/resources/TemplateLoader.h"
#include "EffectTestUtil.h"
#include "support/Harness.h"

using namespace Tumblewick;
using namespace effecttest;

namespace {

// The numbers are pasted into the JSON as decimals, so 0.5 becomes 0.500000, and the flag becomes
// a bare true or false. The offset is the amount by which a drawn lifetime may differ from the
// delay in either direction.
std::shared_ptr<engine::GameObject> DespawnAfter(float delay, float offset, bool realTime) {
    return Build(R"({"name": "Puff", "components": [{"type": "AutoDeSpawn", "timeDelay": )" + std::to_string(delay) +
                     R"(, "offsetDelay": )" + std::to_string(offset) + R"(, "ignoreTimescale": )" +
                     (realTime ? "true" : "false") + "}]}",
                 "Puff");
}

class EffectTimersTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1); }
    engine::test::Harness harness;  // 0.02 s frames

    // Real seconds until pred holds (or -1 after limit seconds).
    double RealSecondsUntil(const std::function<bool()>& pred, float limit = 20) {
        // Unscaled time goes on at time scale 0, where game time would report that nothing had
        // elapsed. The limit turns into a frame count: 20 seconds at 0.02 s are 1000 frames. The
        // -1 for a timeout is far from the expected durations, so callers need no separate check.
        const double start = engine::Time::unscaledTime();
        if (!harness.RunUntil(pred, static_cast<int>(limit / 0.02f))) return -1;
        return engine::Time::unscaledTime() - start;
    }
};

}  // namespace

TEST_F(EffectTimersTest, AutoDeSpawnReturnsAfterItsDelayInGameOrRealTime) {
    struct Case {
        float delay;
        bool realTime;
        float timeScale;
        double expected;  // real seconds
    };
    // A game-time delay takes delay / timeScale real seconds: 0.5 at half speed is 1.0, and 1.2 at
    // a quarter is 4.8. Real-time delays ignore the scale, even a scale of 0.
    const Case cases[] = {
        {0.5f, false, 1.0f, 0.5}, {0.5f, false, 0.5f, 1.0}, {0.5f, true, 0.5f, 0.5}, {0.5f, true, 0.0f, 0.5},
        {1.2f, false, 0.25f, 4.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delay << (c.realTime ? " real" : " game") << " at " << c.timeScale);
        auto prefab = DespawnAfter(c.delay, 0, c.realTime);
        engine::Time::SetTimeScale(c.timeScale);
        engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
        const double took = RealSecondsUntil([&] { return InPool(copy); });
        // A return can only be noticed at the end of a frame, so the tolerance is one 0.02 s frame
        // plus a little rounding.
        EXPECT_NEAR(took, c.expected, 0.021);
        EXPECT_FALSE(copy->activeSelf());
        engine::Time::SetTimeScale(1);
    }
}

// After two paused seconds the full 0.3 s must still be ahead. A timer that had counted real time
// would have fired during the pause, and one that caught up afterwards would fire at once.
TEST_F(EffectTimersTest, AutoDeSpawnNeverReturnsWhilePausedInGameTime) {
    auto prefab = DespawnAfter(0.3f, 0, false);
    engine::Time::SetTimeScale(0);
    engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    harness.RunSeconds(2);
    EXPECT_TRUE(copy->activeSelf());
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(RealSecondsUntil([&] { return InPool(copy); }), 0.3, 0.021);
}

TEST_F(EffectTimersTest, AutoDeSpawnVariesByTheOffsetEitherWay) {
    auto prefab = DespawnAfter(2.0f, 0.5f, false);
    // Both start values lie outside the possible range of 1.5 to 2.5 s, so the first measurement
    // replaces them.
    double shortest = 10, longest = 0;
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
        const double took = RealSecondsUntil([&] { return InPool(copy); });
        EXPECT_GE(took, 1.5 - 1e-3);
        // Only the upper bound gets a frame of slack: a return may be noticed late, but it must
        // not come before the shortest lifetime.
        EXPECT_LE(took, 2.5 + 0.021);
        shortest = std::min(shortest, took);
        longest = std::max(longest, took);
    }
    EXPECT_GT(longest - shortest, 0.2) << "the lifetime is drawn anew at each enabling";
}

// The copy is on for 0.6 s and then off for 1.0 s, so a timer that survived disabling would have
// passed its one second by the first check. After enabling, 0.9 s leave 0.1 s of a new full delay;
// a resumed timer would have had only 0.4 s left and would already have fired.
TEST_F(EffectTimersTest, DisablingCancelsTheReturnAndEnablingStartsANewTimer) {
    auto prefab = DespawnAfter(1.0f, 0, false);
    engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    harness.RunSeconds(0.6f);
    copy->SetActive(false);
    harness.RunSeconds(1.0f);
    EXPECT_FALSE(InPool(copy)) << "switched off by hand, not returned";
    copy->SetActive(true);
    harness.RunSeconds(0.9f);
    EXPECT_TRUE(copy->activeSelf()) << "a full second again from the new enabling";
    EXPECT_NEAR(RealSecondsUntil([&] { return InPool(copy); }), 0.1, 0.021);
}

TEST_F(EffectTimersTest, AnEarlyReturnLeavesNoPendingReturnBehind) {
    auto prefab = DespawnAfter(1.0f, 0, false);
    engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    harness.RunSeconds(0.8f);
    ObjectPool::Despawn(copy);
    engine::GameObject* again = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    // The test means something only if the pool hands back the same copy, since a fresh one could
    // not carry an old timer.
    ASSERT_EQ(again, copy);
    // The first timer would have ended 0.2 s into this wait, at 0.8 + 0.2 = 1.0 s. The new one is
    // halfway through its second at the end of it.
    harness.RunSeconds(0.5f);
    EXPECT_TRUE(again->activeSelf()) << "the first timer died with the early return";
    EXPECT_NEAR(RealSecondsUntil([&] { return InPool(again); }), 0.5, 0.021);
}

TEST_F(EffectTimersTest, AutoDisableSwitchesOffWithoutReturningToThePool) {
    struct Case {
        bool realTime;
        float timeScale;
        double expected;
    };
    // The same rule as for AutoDeSpawn applies: 0.4 s of game time at half speed last 0.8 real
    // seconds, and the real-time cases stay at 0.4.
    for (const Case& c : {Case{false, 1, 0.4}, Case{false, 0.5f, 0.8}, Case{true, 0.5f, 0.4}, Case{true, 0, 0.4}}) {
        SCOPED_TRACE(testing::Message() << c.realTime << " at " << c.timeScale);
        auto prefab = Build(std::string(R"({"name": "Flash", "components": [{"type": "AutoDisable", "timeDelay": 0.4,
                                 "ignoreTimescale": )") + (c.realTime ? "true" : "false") + "}]}",
                            "Flash");
        engine::Time::SetTimeScale(c.timeScale);
        engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
        const double took = RealSecondsUntil([&] { return !copy->activeSelf(); });
        EXPECT_NEAR(took, c.expected, 0.021);
        EXPECT_FALSE(InPool(copy));
        // A switched-off copy is neither marked as pooled nor on the pool's inactive list, so
        // whoever spawned it still has to return or destroy it.
        EXPECT_TRUE(ObjectPool::FindPool(prefab.get())->inactive.empty());
        // The pool does not hand the switched-off copy out again.
        engine::GameObject* next = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
        EXPECT_NE(next, copy);
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(EffectTimersTest, AutoDisableStopsWaitingWhenSwitchedOffEarly) {
    auto prefab = Build(R"({"name": "Flash", "components": [{"type": "AutoDisable", "timeDelay": 0.5}]})", "Flash");
    engine::GameObject* copy = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    harness.RunSeconds(0.3f);
    // Off and on again with no frame in between: the restart must come from the enable and disable
    // calls themselves, not from something that polls the active state once per frame.
    copy->SetActive(false);
    copy->SetActive(true);
    // By now 0.7 s have passed since the spawn, but only 0.4 s since the new enabling. The further
    // 0.12 s bring that to 0.52 s, just past the 0.5 s delay.
    harness.RunSeconds(0.4f);
    EXPECT_TRUE(copy->activeSelf()) << "the wait began again at the new enabling";
    harness.RunSeconds(0.12f);
    EXPECT_FALSE(copy->activeSelf());
}

// Adds a hub to the timer fixture. The source is cleared while the hub still exists, and the base
// TearDown is called explicitly because overriding it would otherwise lose the reset of the time
// scale.
class LeaveGameTest : public EffectTimersTest {
protected:
    void SetUp() override { AutoDespawnLeaveGame::eventHubSource = [this] { return &hub; }; }
    void TearDown() override {
        AutoDespawnLeaveGame::eventHubSource = nullptr;
        EffectTimersTest::TearDown();
    }
    GameEvents hub{nullptr};
};

// Subscription follows the life of a copy, not its active state: two copies give two handlers even
// after one is despawned. The handler therefore has to tell live copies from parked ones, or the
// reset would put b on the inactive list a second time and later spawns could hand it out twice.
TEST_F(LeaveGameTest, AResetReturnsEveryLiveCopyAndLeavesPooledOnesAlone) {
    auto prefab = Build(R"({"name": "Loop", "components": [{"type": "AutoDespawnLeaveGame"}]})", "Loop");
    EXPECT_EQ(hub.onResetGame.Count(), 0u) << "a template never listens";
    engine::GameObject* a = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    engine::GameObject* b = ObjectPool::Spawn(prefab.get(), {1, 0, 0}, 0);
    ObjectPool::Despawn(b);
    EXPECT_EQ(hub.onResetGame.Count(), 2u) << "listening from creation, also while in the pool";
    PrefabPool* pool = ObjectPool::FindPool(prefab.get());
    hub.onResetGame.Raise();
    EXPECT_TRUE(InPool(a));
    EXPECT_TRUE(InPool(b));
    EXPECT_EQ(pool->inactive.size(), 2u) << "the copy already in the pool is not stacked twice";
    harness.RunFrames(1);

    engine::GameObject* again = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    hub.onResetGame.Raise();
    EXPECT_TRUE(InPool(again)) << "a respawned copy still listens";
}

TEST_F(LeaveGameTest, DestroyingTheCopyRemovesItsHandler) {
    auto prefab = Build(R"({"name": "Loop", "components": [{"type": "AutoDespawnLeaveGame"}]})", "Loop");
    engine::GameObject* a = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    EXPECT_EQ(hub.onResetGame.Count(), 1u);
    engine::Destroy(a);
    // The handler count is read after a frame has run, so that the destruction has been carried
    // out.
    harness.RunFrames(1);
    EXPECT_EQ(hub.onResetGame.Count(), 0u);
    hub.onResetGame.Raise();  // nothing left to call
}

TEST_F(LeaveGameTest, WithoutAHubTheCopyIsToldSo) {
    AutoDespawnLeaveGame::eventHubSource = nullptr;
    auto prefab = Build(R"({"name": "Loop", "components": [{"type": "AutoDespawnLeaveGame"}]})", "Loop");
    // Capturing starts after the template is built, so the message found has to come from spawning
    // the copy.
    engine::LogCapture log;
    engine::GameObject* a = ObjectPool::Spawn(prefab.get(), {0, 0, 0}, 0);
    EXPECT_TRUE(log.Contains("no event hub"));
    engine::Destroy(a);
    harness.RunFrames(1);
}
