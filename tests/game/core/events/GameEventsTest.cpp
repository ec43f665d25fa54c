/*
 * Checks the game's event hub at two levels: what its built-in pause, resume and restart handlers
 * do to the clock, the sound and the shared pause flag, and how the events treat subscribers in
 * general. The hub reaches the outside through links, here a pointer to the fixture's flag and, in
 * one test, a banner callback. Since the hub subscribes first, later handlers already see the
 * changed state. The remaining tests cover removal by token, changes made during a raise, and
 * listeners whose object has been destroyed.
 */
#include <gtest/gtest.h>
#include "game/core/events/GameEvents.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

class GameEventsTest : public ::testing::Test {
protected:
    // The hub writes the pause state through this pointer, so the fixture's flag takes the place
    // of the one the game would own.
    void SetUp() override { hub.links.isPauseGame = &isPauseGame; }
    engine::test::Harness harness;
    GameEvents hub{nullptr};
    bool isPauseGame = false;
};

TEST_F(GameEventsTest, PauseStopsTheClockAndResumeRestartsIt) {
    hub.onPauseGame.Raise();
    EXPECT_TRUE(isPauseGame);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The physics step keeps its length of 0.02 during a pause, although the time scale is 0; only
    // the clock stops.
    EXPECT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    const double before = engine::Time::time();
    harness.RunFrames(5);
    EXPECT_EQ(engine::Time::time(), before);
    EXPECT_TRUE(engine::Audio::paused()) << "every sound is held";

    hub.onResumeGame.Raise();
    EXPECT_FALSE(isPauseGame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    harness.RunFrames(5);
    EXPECT_GT(engine::Time::time(), before);
    EXPECT_FALSE(engine::Audio::paused());
}

TEST_F(GameEventsTest, ResumingIntoSlowMotionRunsTheGameAtAFifth) {
    // What the gameplay screen's pause button does: resume through the hub, then put slow
    // motion back when it is on; otherwise pause through the hub.
    bool isSlowMotion = true;
    auto pressPause = [&] {
        if (!isPauseGame) {
            hub.onPauseGame.Raise();
            return;
        }
        // Resuming sets the scale to 1, so slow motion has to be applied after it. The other way
        // round, the resume would overwrite it and the game would run at full speed.
        hub.onResumeGame.Raise();
        if (isSlowMotion) GameUtils::SetTimeScale(GameConst::TimeScaleSlowMotion);
    };
    // Adds up the length of the steps as well as their number, because slow motion should shorten
    // the steps and not make them rarer.
    struct StepCounter : engine::Component {
        int steps = 0;
        double stepped = 0;
        void OnStep() override {
            ++steps;
            stepped += engine::Time::fixedDeltaTime();
        }
    };
    auto* counter = engine::CreateObject("StepCounter")->AddComponent<StepCounter>();
    harness.RunFrames(1);
    GameUtils::SetTimeScale(GameConst::TimeScaleSlowMotion);
    harness.RunFrames(5);

    pressPause();
    harness.RunFrames(5);
    ASSERT_TRUE(isPauseGame);
    EXPECT_TRUE(engine::Audio::paused());

    pressPause();
    const double game0 = engine::Time::time(), real0 = engine::Time::unscaledTime();
    // The counters start again after the resume, so the slow-motion frames from before the pause
    // do not mix into the measurement.
    counter->steps = 0;
    counter->stepped = 0;
    harness.RunFrames(50);  // one second of real time
    EXPECT_FALSE(isPauseGame);
    EXPECT_FALSE(engine::Audio::paused()) << "sounds play on in slow motion";
    EXPECT_NEAR((engine::Time::time() - game0) / (engine::Time::unscaledTime() - real0), 0.2, 1e-4)
        << "the game clock runs at a fifth of real time after the resume, not at full speed";
    EXPECT_EQ(counter->steps, 50) << "one physics step per 0.02 s frame";
    // Fifty steps of 0.004 s make 0.2 s of game time in one real second.
    EXPECT_NEAR(counter->stepped, 0.2, 1e-4) << "each of 0.02 x 0.2 s";

    // With slow motion off, pausing and resuming comes back to full speed.
    isSlowMotion = false;
    pressPause();
    harness.RunFrames(3);
    pressPause();
    const double game1 = engine::Time::time();
    harness.RunFrames(10);
    // The same 0.2 as above, but from ten frames instead of fifty: 10 x 0.02 s at full speed. At a
    // fifth it would be 0.04.
    EXPECT_NEAR(engine::Time::time() - game1, 0.2, 1e-4);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

// Handlers run in the order they were added, and the hub's own pause handler was added before this
// one. A subscriber can therefore rely on the flag and the clock being up to date.
TEST_F(GameEventsTest, LaterSubscribersSeeTheHubsChangeAlready) {
    bool seen = false;
    hub.onPauseGame.Add([&] { seen = isPauseGame && engine::Time::timeScale() == 0.0f; });
    hub.onPauseGame.Raise();
    EXPECT_TRUE(seen);
}

TEST_F(GameEventsTest, RestartResumesAndAsksForABanner) {
    int banners = 0;
    hub.links.showBannerAd = [&] { ++banners; };
    hub.onPauseGame.Raise();
    hub.onRestart.Raise();
    EXPECT_FALSE(isPauseGame);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(banners, 1);
}

// The same callable is added twice, so only the token can tell the two subscriptions apart. A
// token that was never handed out, or was already used, makes Remove return false and leaves the
// list alone.
TEST_F(GameEventsTest, RemovingTakesOutExactlyTheHandlerAdded) {
    int calls = 0;
    auto handler = [&](ObjectId) { ++calls; };
    engine::EventToken first = hub.onClickItem.Add(handler);
    engine::EventToken second = hub.onClickItem.Add(handler);
    engine::EventToken never;
    EXPECT_FALSE(hub.onClickItem.Remove(never));
    EXPECT_EQ(hub.onClickItem.Count(), 2u);
    EXPECT_TRUE(hub.onClickItem.Remove(second));
    EXPECT_FALSE(hub.onClickItem.Remove(second));  // the token is spent
    hub.onClickItem.Raise(ObjectId::Knife);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(hub.onClickItem.Remove(first));
    hub.onClickItem.Raise(ObjectId::Knife);
    EXPECT_EQ(calls, 1);
}

TEST_F(GameEventsTest, ChangesDuringARaiseFollowTheListRules) {
    std::vector<std::string> calls;
    // The tokens are declared up front because the second handler captures them by reference;
    // laterToken gets its value only after that handler has been added, but before the raise reads
    // it.
    engine::EventToken selfToken, laterToken, addedToken;
    hub.onChangeLevelLiquid.Add([&](float) { calls.push_back("first"); });
    selfToken = hub.onChangeLevelLiquid.Add([&](float) {
        calls.push_back("self");
        // The handler goes on using its captures after removing itself, so the event must keep the
        // running handler alive until it returns.
        hub.onChangeLevelLiquid.Remove(selfToken);
        hub.onChangeLevelLiquid.Remove(laterToken);
        addedToken = hub.onChangeLevelLiquid.Add([&](float) { calls.push_back("added"); });
    });
    laterToken = hub.onChangeLevelLiquid.Add([&](float) { calls.push_back("later"); });
    hub.onChangeLevelLiquid.Raise(0.5f);
    // A handler removed during the raise is not called; one added waits for the next raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    // The second raise also shows that the removals lasted: "self" is gone, so it cannot add
    // another "added" handler.
    hub.onChangeLevelLiquid.Raise(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(GameEventsTest, AHandlerOfADestroyedObjectIsDropped) {
    engine::GameObject* listener = engine::CreateObject("Listener");
    int calls = 0;
    // The weak reference ties the handler to its object, so nobody has to remove it by token.
    // After the destruction, the raise must skip the handler and the count must fall to 0.
    hub.onResetGame.Add(engine::WeakRef(listener), [&] { ++calls; });
    hub.onResetGame.Raise();
    engine::Destroy(listener);
    harness.RunFrames(1);
    hub.onResetGame.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hub.onResetGame.Count(), 0u);
}

TEST_F(GameEventsTest, EventsWithoutSubscribersCallNobody) {
    EXPECT_EQ(hub.onJoystickHold.Count(), 0u);
    EXPECT_EQ(hub.onUnlockCategory.Count(), 0u);
    hub.onJoystickHold.Raise({1, 0}, 0.5f);
    hub.onUnlockCategory.Raise(CategoryId::Tool);
    // The hub's own three handlers are its only subscribers.
    EXPECT_EQ(hub.onPauseGame.Count(), 1u);
    EXPECT_EQ(hub.onResumeGame.Count(), 1u);
    EXPECT_EQ(hub.onRestart.Count(), 1u);
    EXPECT_FALSE(isPauseGame);
}

TEST_F(GameEventsTest, MobFileEventsPassTheSharedRecord) {
    auto mob = std::make_shared<DataMobFile>();
    mob->itemName = "Custom";
    std::shared_ptr<DataMobFile> got;
    int index = -1;
    hub.onChangeMobFile.Add([&](std::shared_ptr<DataMobFile> m, int i) {
        got = m;
        index = i;
    });
    hub.onChangeMobFile.Raise(mob, 3);
    // Comparing shared pointers compares addresses, so this passes only if the handler gets the
    // same record and not an equal copy. Changes a handler makes to it are then seen by the sender
    // too.
    EXPECT_EQ(got, mob);
    EXPECT_EQ(index, 3);
}

}  // namespace
