// The game's run-wide statics start afresh at every boot: a second start in the same process
// finds them as the first start did, and builds the same state again.
#include <gtest/gtest.h>
#include <limits>
#include <vector>
#include "support/GameBoot.h"
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/utils/GameConst.h"
#include "game/services/AdsTimeTracker.h"
#include "engine/services/AdNetwork.h"

using namespace Tumblewick;
using gameboot::Game;

namespace {

constexpr float kNoMark = std::numeric_limits<float>::lowest();

// What a start leaves in the statics.
struct StaticsSeen {
    size_t pools = 0;
    std::vector<ObjectId> living, humans;
    float enteredAt = 0, interShownAt = kNoMark;
    int appOpenShows = 0;
};

// The loading scene into the home screen, with an app-open advertisement that fills at once.
StaticsSeen StartToHome(engine::test::Harness& h, int& scenesEntered) {
    StaticsSeen seen;
    EXPECT_TRUE(gameboot::OpenLoading([&] { ++scenesEntered; }, nullptr));
    EXPECT_TRUE(gameboot::RunToHome(h));
    h.RunFrames(1);
    seen.pools = ObjectPool::PoolCount();
    seen.living = GameConst::itemsLiving;
    seen.humans = GameConst::humansId;
    seen.enteredAt = AdsTimeTracker::markTimeEnterGame;
    seen.interShownAt = AdsTimeTracker::lastTimeShowInter;
    seen.appOpenShows = h.CountAdRequests(engine::AdRequest::Kind::Show, engine::AdFormat::AppOpen);
    return seen;
}

void ExpectFresh() {
    EXPECT_EQ(ObjectPool::PoolCount(), 0u);
    EXPECT_TRUE(GameConst::itemsLiving.empty());
    EXPECT_TRUE(GameConst::humansId.empty());
    EXPECT_TRUE(GameConst::PathSaveModFile.empty());
    EXPECT_EQ(AdsTimeTracker::markTimeEnterGame, 0.0f);
    EXPECT_EQ(AdsTimeTracker::lastTimeShowInter, kNoMark);
    EXPECT_EQ(AdsTimeTracker::lastTimeShowReward, kNoMark);
    EXPECT_TRUE(LoadingMgr::targetSceneName.empty());
    EXPECT_FALSE(LoadingMgr::actionInScene);
    EXPECT_FALSE(LoadingMgr::actionOutScene);
    EXPECT_EQ(Game(), nullptr);
    EXPECT_EQ(PrefsStore::eventHub, nullptr);
    EXPECT_FALSE(AutoDespawnLeaveGame::eventHubSource);
}

}  // namespace

TEST(GameStatics, ASecondBootInTheSameProcessStartsFresh) {
    engine::test::HarnessOptions o = gameboot::Quick();
    o.services.ads[engine::AdFormat::AppOpen].fill = true;
    o.services.ads[engine::AdFormat::AppOpen].loadDelay = 0;
    engine::test::Harness h(o);
    ExpectFresh();

    int entered = 0;
    const StaticsSeen first = StartToHome(h, entered);
    EXPECT_EQ(entered, 1);
    // The start filled them all.
    EXPECT_GT(first.pools, 0u) << "the home screen comes from a pool";
    EXPECT_FALSE(first.living.empty());
    EXPECT_FALSE(first.humans.empty());
    EXPECT_FALSE(GameConst::PathSaveModFile.empty());
    EXPECT_GT(first.enteredAt, 0.5f) << "the root wakes after the loading scene's wait";
    EXPECT_GT(first.interShownAt, first.enteredAt) << "the app-open advertisement marks the time";
    EXPECT_EQ(first.appOpenShows, 1);
    EXPECT_EQ(LoadingMgr::targetSceneName, LoadingMgr::kMainSceneName);
    EXPECT_TRUE(LoadingMgr::actionInScene);

    ASSERT_TRUE(h.Restart());
    ExpectFresh();

    // The same start again builds the same state, not one on top of the old run's.
    const StaticsSeen second = StartToHome(h, entered);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(second.pools, first.pools);
    EXPECT_EQ(second.living, first.living);
    EXPECT_EQ(second.humans, first.humans);
    EXPECT_FLOAT_EQ(second.enteredAt, first.enteredAt);
    EXPECT_FLOAT_EQ(second.interShownAt, first.interShownAt);
    EXPECT_EQ(second.appOpenShows, 1) << "the ad settings held across the restart";
}
