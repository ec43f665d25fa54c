// The advertising manager's routing: which network and format a request reaches, and what it
// answers for networks and formats that show nothing.
#include "AdsFixture.h"
#include "engine/core/Log.h"

using namespace ads_test;

namespace {

// Drives AdsMgr through the fixture and watches three places for the outcome: the engine's ad
// network, the callbacks each wrapper keeps, and the counters raised by the actions passed in.
// Tests that expect an ad start the mediation network, wait for the format to load and then show
// it. Tests that expect nothing first make ads available where they can, so that silence comes
// from the routing and not from an empty network.
class AdsMgrTest : public AdsFixture {};

const AdType kFormats[] = {AdType::Banner, AdType::Interstitial, AdType::RewardVideo, AdType::OpenApp};

TEST_F(AdsMgrTest, BuildsOneWrapperPerNetwork) {
    ASSERT_EQ(ads->dictAdsNetwork.size(), 2u);
    EXPECT_EQ(admob().adsNetwork, AdNetworkId::Admob);
    EXPECT_EQ(bridge().adsNetwork, AdNetworkId::Mediation);
    EXPECT_EQ(static_cast<int>(AdNetworkId::Mediation), 1);
}

TEST_F(AdsMgrTest, TheAdmobEntryIsNeverReadyAndShowsNothing) {
    // Everything is loaded on the ad network, so only the wrapper can stand in the way.
    engine::AdNetwork::SetFill(engine::AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    ads->InitNetwork(AdNetworkId::Admob);
    int actions = 0;
    // Both actions raise the same counter, so a reward or a close run by mistake for any format
    // breaks the zero expected below.
    for (AdType type : kFormats) {
        EXPECT_FALSE(ads->IsAdReady(AdNetworkId::Admob, type, AdPlacement::General)) << engine::ToString(type);
        ads->ShowAd(AdNetworkId::Admob, type, AdPlacement::General, [&] { ++actions; }, [&] { ++actions; });
        harness->RunFrames(2);
        EXPECT_FALSE(engine::AdNetwork::IsShowing()) << engine::ToString(type);
        EXPECT_FALSE(engine::AdNetwork::IsBannerShowing());
    }
    // 6 s is 96 frames of 1/16 s, which leaves time for an action that would arrive late.
    RunSeconds(6);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(leaveForAds, 0);
    // The stub only keeps what it was given.
    EXPECT_TRUE(admob().callbackRewardvideoDone);
    EXPECT_TRUE(admob().callbackInterstitialClose);
}

TEST_F(AdsMgrTest, AFormatValueOutsideTheFourDoesNothing) {
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    // A cast value that matches none of the four formats, so it reaches whatever the manager does
    // when no case fits.
    const AdType unknown = static_cast<AdType>(4);
    EXPECT_FALSE(ads->IsAdReady(AdNetworkId::Mediation, unknown, AdPlacement::General));
    int actions = 0;
    ads->ShowAd(AdNetworkId::Mediation, unknown, AdPlacement::General, [&] { ++actions; }, [&] { ++actions; });
    RunSeconds(6);
    EXPECT_FALSE(engine::AdNetwork::IsShowing());
    EXPECT_EQ(actions, 0);
    // Nothing may be kept either, or a later ad could run actions that belonged to this request.
    EXPECT_FALSE(bridge().callbackRewardvideoDone);
    EXPECT_FALSE(bridge().callbackInterstitialClose);
}

TEST_F(AdsMgrTest, ANetworkWithoutAWrapperIsLoggedAndAnswersFalse) {
    engine::LogCapture log;
    const AdNetworkId unknown = static_cast<AdNetworkId>(7);
    EXPECT_FALSE(ads->IsAdReady(unknown, AdType::RewardVideo, AdPlacement::General));
    ads->ShowAd(unknown, AdType::RewardVideo, AdPlacement::General);
    ads->InitNetwork(unknown);
    // One error each from IsAdReady, ShowAd and InitNetwork makes three.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
}

TEST_F(AdsMgrTest, RefreshBannerChangesNothing) {
    // With fill on, a banner load could succeed, so a refresh that started one would show up
    // below.
    engine::AdNetwork::SetFill(engine::AdFormat::Banner, true);
    StartNetwork();
    for (AdNetworkId network : {AdNetworkId::Admob, AdNetworkId::Mediation}) ads->RefreshBanner(network, AdPlacement::General);
    RunSeconds(2);
    EXPECT_FALSE(engine::AdNetwork::IsBannerShowing());
    EXPECT_FALSE(engine::AdNetwork::IsLoading(engine::AdFormat::Banner));
    EXPECT_FALSE(engine::AdNetwork::IsShowing());
}

TEST_F(AdsMgrTest, EachActionGoesOnlyWithItsOwnFormat) {
    engine::AdNetwork::SetFill(engine::AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    // Both formats are loaded before the first show because the rewarded video is shown later
    // without another wait.
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    int rewards = 0, closes = 0;

    // An interstitial keeps the close action and ignores the reward action.
    Show(AdType::Interstitial, [&] { ++rewards; }, [&] { ++closes; });
    ASSERT_TRUE(engine::AdNetwork::IsShowing());
    EXPECT_FALSE(bridge().callbackRewardvideoDone);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(rewards, 0);

    // A rewarded video keeps the reward action and ignores the close action.
    Show(AdType::RewardVideo, [&] { ++rewards; }, [&] { closes += 10; });
    ASSERT_TRUE(engine::AdNetwork::IsShowing());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
}

TEST_F(AdsMgrTest, TheBannerCountsAsReadyOnceTheNetworkIsStarted) {
    EXPECT_FALSE(ads->IsAdReady(AdNetworkId::Mediation, AdType::Banner, AdPlacement::General));
    ads->InitNetwork(AdNetworkId::Mediation);
    // No frame runs after InitNetwork, so the banner's readiness cannot depend on a finished load
    // or on the SDK being up.
    EXPECT_TRUE(ads->IsAdReady(AdNetworkId::Mediation, AdType::Banner, AdPlacement::General));
}

}  // namespace
