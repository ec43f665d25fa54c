// The mediation network's flow on the engine's ad network: start-up, loading and reloading,
// the switches, the interval between interstitials, the reward and close actions, the
// back-off after failed loads, the unit filter of the event handlers and the revenue reports.
#include <cmath>
#include <fstream>
#include <functional>
#include "AdsFixture.h"
#include "engine/core/Log.h"
#include "engine/services/RemoteConfig.h"

using namespace ads_test;
using engine::AdFormat;
using engine::AdNetwork;

namespace {

// Drives the flow from both sides: requests go in through the manager with Show and InitNetwork,
// while AdNetwork's fill and load-delay settings play the network's answers. Results are read from
// the bridge's retry counts and stored actions, from the AdsTimeTracker marks and from
// leaveForAds. A test sets fill or delay before the load it is meant for starts, since an ad that
// has already loaded can still be shown after fill is turned off.
class AdMediationBridgeTest : public AdsFixture {
protected:
    // Runs frames until the game clock, as the flow reads it, is `seconds` past `mark`.
    void RunUntilClockIs(float mark, float seconds) {
        // The frame budget covers the whole span from the mark plus ten spare frames, so it is
        // generous when part of the span has already passed. A failed ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(harness->RunUntil([&] { return static_cast<float>(engine::Time::time()) - mark >= seconds; },
                                      static_cast<int>(seconds / kFrame) + 10));
        // Exact equality demands that a frame lands precisely on mark + seconds. Callers therefore
        // pass spans that fall on frame boundaries, such as 59.9375 (60 - 1/16); a span between
        // two frames would fail here instead of quietly testing a later moment.
        ASSERT_EQ(static_cast<float>(engine::Time::time()) - mark, seconds);
    }
    // Game times at which a load of the format starts, watched frame by frame.
    std::vector<double> WatchLoadStarts(AdFormat format, size_t count, int maxFrames) {
        // Counts changes from idle to loading. Because wasLoading begins false, a load already
        // running at the first look counts as a start at that time. If maxFrames runs out the list
        // is shorter than count, so callers check its size before indexing.
        std::vector<double> starts;
        bool wasLoading = false;
        for (int i = 0; i < maxFrames && starts.size() < count; ++i) {
            const bool loading = AdNetwork::IsLoading(format);
            if (loading && !wasLoading) starts.push_back(engine::Time::time());
            wasLoading = loading;
            // The frame also runs after the last start has been recorded, so on return the clock
            // is one frame past it. With a load delay of 0 that last load has then failed too, and
            // callers rely on this when they check the retry count.
            harness->RunFrames(1);
        }
        return starts;
    }
};

TEST_F(AdMediationBridgeTest, NothingLoadsUntilTheNetworkIsStarted) {
    RunSeconds(2);
    for (AdFormat f : engine::EnumValues<AdFormat>()) EXPECT_FALSE(AdNetwork::IsLoading(f)) << engine::AdFormatKey(f);
    EXPECT_FALSE(ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General));

    // Requesting the banner is noted within the call itself, but the loads wait for the SDK's
    // answer. That is why the checks are split around a single frame.
    ads->InitNetwork(AdNetworkId::Mediation);
    EXPECT_TRUE(bridge().isBannerRequested);
    EXPECT_FALSE(bridge().sdk().IsInitialized()) << "the SDK answers on a later frame";
    harness->RunFrames(1);
    ASSERT_TRUE(bridge().sdk().IsInitialized());
    for (AdFormat f : {AdFormat::Rewarded, AdFormat::Interstitial, AdFormat::AppOpen})
        EXPECT_TRUE(AdNetwork::IsLoading(f)) << engine::AdFormatKey(f);
    EXPECT_FALSE(AdNetwork::IsLoading(AdFormat::Banner)) << "no step of the flow loads a banner";
    EXPECT_TRUE(WaitReady(AdType::RewardVideo, 60));
}

TEST_F(AdMediationBridgeTest, ARewardedVideoGrantsItsRewardWhenWatchedToTheEnd) {
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    int rewards = 0;
    Show(AdType::RewardVideo, [&] { ++rewards; });
    ASSERT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(leaveForAds, 1);
    // No frame has run since Show, so the clock still reads the time of the request and the mark
    // can be compared exactly.
    EXPECT_EQ(AdsTimeTracker::lastTimeShowReward, static_cast<float>(engine::Time::time()));
    EXPECT_FALSE(isAdsShowOverlay);
    harness->RunFrames(1);
    EXPECT_TRUE(isAdsShowOverlay) << "the touch loop is told once the ad is on screen";
    RunSeconds(4);
    EXPECT_EQ(rewards, 0) << "the reward comes at the end of the count-down";
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(rewards, 1);

    // The next one is loaded at once; the stored action stays until the next request.
    EXPECT_TRUE(AdNetwork::IsLoading(AdFormat::Rewarded));
    EXPECT_TRUE(WaitReady(AdType::RewardVideo));
    EXPECT_TRUE(bridge().callbackRewardvideoDone);
    EXPECT_EQ(rewards, 1);

    // One paid impression: one analytics impression event, then one attribution record.
    std::vector<AnalyticsLine> lines = ReadAnalytics();
    // Exactly two lines also proves that neither the load nor the reload reports anything: the
    // second ad is ready by now but has not been shown. The key list below is compared in order,
    // not as a set.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].source, "analytics");
    EXPECT_EQ(lines[0].event, "ad_impression");
    EXPECT_EQ(lines[0].params.Keys(), (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format",
                                                                "value", "currency"}));
    EXPECT_EQ(lines[0].params.Find("ad_unit_name")->Text(), Unit(AdType::RewardVideo));
    EXPECT_EQ(lines[0].params.Find("ad_format")->Text(), "rewarded");
    EXPECT_TRUE(lines[0].params.Find("value")->IsNumber());
    EXPECT_EQ(lines[1].source, "attribution");
    EXPECT_EQ(lines[1].event, "ad_revenue");
}

TEST_F(AdMediationBridgeTest, ClosingARewardedVideoEarlyGrantsNothing) {
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    int rewards = 0;
    Show(AdType::RewardVideo, [&] { ++rewards; });
    harness->RunFrames(3);
    // Closed after three frames, well before the count-down ends. The two seconds that follow
    // leave room for a late reward to turn up and for the replacement to load.
    AdNetwork::Close();
    ASSERT_TRUE(WaitClosed());
    RunSeconds(2);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General)) << "reloaded";
}

TEST_F(AdMediationBridgeTest, ARewardedRequestWithNothingLoadedStillReplacesTheAction) {
    // The delay is set before the start because the first rewarded load begins as soon as the SDK
    // has answered. The request below then finds that load still running.
    AdNetwork::SetLoadDelay(AdFormat::Rewarded, 3);
    StartNetwork();
    int first = 0, second = 0;
    Show(AdType::RewardVideo, [&] { ++first; });
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(leaveForAds, 0);
    ASSERT_TRUE(bridge().callbackRewardvideoDone);
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    EXPECT_EQ(first, 0) << "a loaded ad is not a reward";

    // The second request overwrites the stored action, so watching this ad to the end leaves first
    // at 0 and second at 1. Had the actions been queued, both would be 1.
    Show(AdType::RewardVideo, [&] { ++second; });
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdMediationBridgeTest, AnInterstitialRunsItsCloseActionAndPacesTheNext) {
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    int firstClose = 0, secondClose = 0;
    Show(AdType::Interstitial, {}, [&] { ++firstClose; });
    ASSERT_TRUE(AdNetwork::IsShowing());
    // The interval is measured from this mark, which is set when the ad is shown and not when it
    // closes. The time the ad spends on screen therefore counts towards the 60 s.
    const float shownAt = AdsTimeTracker::lastTimeShowInter;
    EXPECT_EQ(shownAt, static_cast<float>(engine::Time::time()));
    EXPECT_EQ(leaveForAds, 1);
    harness->RunFrames(1);
    EXPECT_TRUE(isAdsShowOverlay);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(firstClose, 1);

    // Reloaded at once, but the next one has to wait for "InterDelay" (60 s) of game time.
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::Interstitial, {}, [&] { ++secondClose; });
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(AdsTimeTracker::lastTimeShowInter, shownAt);
    // Running the stored action by hand reveals which one is kept: firstClose goes from 1 to 2,
    // while secondClose stays 0 because the refused request never stored its own.
    bridge().callbackInterstitialClose();
    EXPECT_EQ(firstClose, 2) << "a refused request keeps the earlier close action";
    EXPECT_EQ(secondClose, 0);
    EXPECT_EQ(leaveForAds, 1);

    // Just short of 60 s: refused; exactly 60 s: shown.
    RunUntilClockIs(shownAt, 59.9375f);
    Show(AdType::Interstitial, {}, [&] { ++secondClose; });
    EXPECT_FALSE(AdNetwork::IsShowing());
    // Together with the refusal at 59.9375 s this pins the boundary as inclusive: an elapsed time
    // equal to the delay is enough. firstClose ends at 2, its second count being the call made by
    // hand above.
    RunUntilClockIs(shownAt, 60.0f);
    Show(AdType::Interstitial, {}, [&] { ++secondClose; });
    EXPECT_TRUE(AdNetwork::IsShowing());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(secondClose, 1);
    EXPECT_EQ(firstClose, 2);
}

TEST_F(AdMediationBridgeTest, ARequestJustInsideTheIntervalKeepsTheStoredAction) {
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    int stored = 0, refused = 0;
    bridge().callbackInterstitialClose = [&] { ++stored; };
    // Places the last show 59.9 s in the past, leaving 0.1 s of the 60 s delay to go. The mark may
    // be negative this early in the game. Setting it and the stored action directly avoids showing
    // a real ad first.
    AdsTimeTracker::lastTimeShowInter = static_cast<float>(engine::Time::time()) - 59.9f;
    Show(AdType::Interstitial, {}, [&] { ++refused; });
    EXPECT_FALSE(AdNetwork::IsShowing());
    bridge().callbackInterstitialClose();
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(refused, 0);
}

TEST_F(AdMediationBridgeTest, BeforeAnyMarkTheIntervalAlwaysPasses) {
    // With a delay of 1e30 s, a starting mark of 0 would not let the first ad through, as the
    // clock is only seconds old. The assertion after the fetch makes sure that the huge value is
    // really in force, otherwise the first show would prove nothing.
    std::ofstream(engine::RemoteConfig::FilePath()) << R"({"InterDelay": 1e30})";
    remoteConfig->Fetch();
    harness->RunFrames(2);
    ASSERT_EQ(remoteConfig->Get<double>(RemoteConfigKey::InterDelay), 1e30);
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::Interstitial);
    EXPECT_TRUE(AdNetwork::IsShowing());
    ASSERT_TRUE(WaitClosed());
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::Interstitial);
    EXPECT_FALSE(AdNetwork::IsShowing()) << "after the first, the huge delay applies";
}

TEST_F(AdMediationBridgeTest, PausedTimeDoesNotCountTowardsTheInterval) {
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::Interstitial);
    ASSERT_TRUE(AdNetwork::IsShowing());
    engine::Time::SetTimeScale(0);
    // 70 s of real time is more than the 60 s delay, so an interval measured on real time would
    // let the next request through. The readiness check rules out a missing ad as the reason for
    // the refusal.
    RunSeconds(70);  // the ad's count-down and the reload run on real time
    ASSERT_TRUE(ads->IsAdReady(AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General));
    Show(AdType::Interstitial);
    EXPECT_FALSE(AdNetwork::IsShowing()) << "the game clock stood still";
    // The clock must run again before the wait, or RunSeconds would add nothing to the interval.
    engine::Time::SetTimeScale(1);
    RunSeconds(60);
    Show(AdType::Interstitial);
    EXPECT_TRUE(AdNetwork::IsShowing());
}

TEST_F(AdMediationBridgeTest, AnAppOpenAdRestartsTheIntervalWait) {
    AdNetwork::SetFill(AdFormat::AppOpen, true);
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::OpenApp));
    // Both ads are loaded before either is shown. The interstitial refused at the end is thus
    // ready, and what stops it is the mark that the app-open ad set.
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::OpenApp);
    ASSERT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(AdNetwork::ShowState().format, AdFormat::AppOpen);
    EXPECT_EQ(AdsTimeTracker::lastTimeShowInter, static_cast<float>(engine::Time::time()));
    EXPECT_EQ(leaveForAds, 1);
    ASSERT_TRUE(WaitClosed());
    EXPECT_TRUE(AdNetwork::IsLoading(AdFormat::AppOpen)) << "a closed app-open ad is replaced";
    Show(AdType::Interstitial);
    EXPECT_FALSE(AdNetwork::IsShowing());
}

TEST_F(AdMediationBridgeTest, AnAppOpenRequestWithNothingLoadedAsksForALoad) {
    StartNetwork();
    RunSeconds(2);  // the first app-open load finds no fill
    // Guards the check below: with no load running at this point, the one seen after the request
    // was started by that request.
    ASSERT_FALSE(AdNetwork::IsLoading(AdFormat::AppOpen));
    Show(AdType::OpenApp);
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_TRUE(AdNetwork::IsLoading(AdFormat::AppOpen));
    EXPECT_EQ(leaveForAds, 0);
}

TEST_F(AdMediationBridgeTest, WithTheInterstitialSwitchOffNothingIsStoredOrShown) {
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    int earlier = 0, later = 0;
    Show(AdType::Interstitial, {}, [&] { ++earlier; });
    ASSERT_TRUE(AdNetwork::IsShowing());

    // The switch goes off while the first ad is still on screen, so its close event arrives with
    // the switch already off and must still run the action stored earlier.
    remoteConfig->Android_config.admob_show_inter = 0;
    AdsTimeTracker::lastTimeShowInter = std::numeric_limits<float>::lowest();  // only the switch is in the way
    Show(AdType::Interstitial, {}, [&] { ++later; });
    // The mark keeps its extreme value, which shows that the refused request did not restart the
    // interval either.
    EXPECT_EQ(AdsTimeTracker::lastTimeShowInter, std::numeric_limits<float>::lowest());
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(earlier, 1) << "the hidden event of the earlier ad runs the earlier action";
    EXPECT_EQ(later, 0);

    // Repeats the request with an ad loaded and none on screen, so that the earlier refusal cannot
    // be put down to the ad that was showing. leaveForAds stays at 1, from the first ad.
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    Show(AdType::Interstitial, {}, [&] { ++later; });
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(leaveForAds, 1);
}

// One switch and the request it governs. The pointer to member lets the loop write different
// fields of the same config object.
struct SwitchCase {
    const char* name;
    int ModelConfigGameServer::*field;
    AdType type;
};

TEST_F(AdMediationBridgeTest, EachFormatShowsOnlyWhileItsSwitchIsOne) {
    const SwitchCase cases[] = {
        {"reward", &ModelConfigGameServer::admob_show_reward, AdType::RewardVideo},
        {"banner", &ModelConfigGameServer::admob_show_banner, AdType::Banner},
    };
    AdNetwork::SetFill(AdFormat::Banner, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 0 and 2 both count as off: the switch is compared with 1, not tested for being non-zero.
        // The reward action is passed for the banner as well, and in neither case may a refused
        // request store it.
        for (int off : {0, 2}) {
            remoteConfig->Android_config.*c.field = off;
            int rewards = 0;
            Show(c.type, [&] { ++rewards; });
            RunSeconds(2);
            EXPECT_FALSE(AdNetwork::IsShowing());
            EXPECT_FALSE(AdNetwork::IsBannerShowing());
            EXPECT_FALSE(bridge().callbackRewardvideoDone);
            EXPECT_EQ(rewards, 0);
        }
        remoteConfig->Android_config.*c.field = 1;
    }
    // Switched on, the banner shows as soon as one has loaded, and its impression is reported.
    Show(AdType::Banner);
    // Banners are not loaded at start-up, so this wait covers a load that begins with the request.
    ASSERT_TRUE(harness->RunUntil([] { return AdNetwork::IsBannerShowing(); }, 100));
    harness->RunFrames(2);
    int bannerImpressions = 0;
    for (auto& l : ReadAnalytics())
        bannerImpressions += l.event == "ad_impression" && l.params.Find("ad_format")->Text() == "banner";
    EXPECT_EQ(bannerImpressions, 1);
    // The rewarded ad was loaded but never shown, so the banner's is the single revenue record.
    EXPECT_EQ(CountAnalytics("attribution", "ad_revenue"), 1);
    bridge().HideBanner(AdPlacement::General);
    EXPECT_FALSE(AdNetwork::IsBannerShowing());
}

TEST_F(AdMediationBridgeTest, RetryDelaysDoubleUpToSixtyFourSeconds) {
    // The delay is 2 to the power of the failure count, with the exponent capped at 6: 3 failures
    // give 8 s, 6 give 64 s, and 7 or 12 still give 64 s. The count includes the failure just
    // received, so it starts at 1.
    const std::pair<int, float> table[] = {{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {12, 64}};
    for (auto [failures, seconds] : table) EXPECT_EQ(AdMediationBridge::RetryDelay(failures), seconds) << failures;
}

TEST_F(AdMediationBridgeTest, FailedInterstitialLoadsAreRetriedWithBackOff) {
    AdNetwork::SetLoadDelay(AdFormat::Interstitial, 0);  // every load fails on the next frame (no fill)
    StartNetwork();
    // Eight starts give seven gaps. The waits add up to 2+4+8+16+32+64+64 = 190 s of game time,
    // which the frame budget has to cover.
    std::vector<double> starts = WatchLoadStarts(AdFormat::Interstitial, 8, 4000);
    ASSERT_EQ(starts.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        // One frame for the failure to arrive, then the wait (on the frame it falls due).
        EXPECT_NEAR(starts[i + 1] - starts[i], expected[i] + kFrame, kFrame) << "after failure " << i + 1;
    }
    EXPECT_EQ(bridge().interstitialRetryAttempt, 8) << "the eighth load has failed too by now";
}

TEST_F(AdMediationBridgeTest, ASuccessfulLoadResetsTheBackOff) {
    AdNetwork::SetLoadDelay(AdFormat::Interstitial, 0);
    StartNetwork();
    // Two starts mean two failures by the time the helper returns. Fill is then turned on during
    // the 4 s wait, so the third load is the one that succeeds and clears the count.
    ASSERT_EQ(WatchLoadStarts(AdFormat::Interstitial, 2, 200).size(), 2u);
    ASSERT_EQ(bridge().interstitialRetryAttempt, 2) << "the third load waits 4 s";
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    EXPECT_EQ(bridge().interstitialRetryAttempt, 0);

    // Show it; the reload after it fails, and the wait starts again from 2 s.
    AdNetwork::SetFill(AdFormat::Interstitial, false);
    Show(AdType::Interstitial);
    ASSERT_TRUE(AdNetwork::IsShowing());
    ASSERT_TRUE(WaitClosed());
    // The watch has to begin right after the close: the first start it records is the reload
    // already running. Starting later would miss it, and the gaps would read 4 s and 8 s instead
    // of 2 s and 4 s.
    std::vector<double> after = WatchLoadStarts(AdFormat::Interstitial, 3, 400);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NEAR(after[1] - after[0], 2 + kFrame, kFrame);
    EXPECT_NEAR(after[2] - after[1], 4 + kFrame, kFrame);
}

TEST_F(AdMediationBridgeTest, LoadsFailWithoutNetworkAndSucceedOnceItIsBack) {
    engine::LogCapture log;
    engine::PlatformServices::SetNetworkReachable(false);
    StartNetwork();
    // 1.5 s is long enough for the first load to fail and too short for the retry due 2 s after
    // it, so the count is exactly 1.
    RunSeconds(1.5f);
    EXPECT_EQ(bridge().rewardedRetryAttempt, 1);
    EXPECT_TRUE(log.Contains("NoNetwork"));
    engine::PlatformServices::SetNetworkReachable(true);
    EXPECT_TRUE(WaitReady(AdType::RewardVideo, 100)) << "the retry after 2 s finds the network";
    EXPECT_EQ(bridge().rewardedRetryAttempt, 0);
}

TEST_F(AdMediationBridgeTest, HandlersIgnoreEventsOfOtherUnits) {
    StartNetwork();
    RunSeconds(2);  // the first loads have been answered
    AdMediationSdk& sdk = bridge().sdk();
    AdInfo info;
    const AdErrorInfo error{AdErrorCode::NoFill, "No fill"};
    int rewards = 0, closes = 0;
    bridge().callbackRewardvideoDone = [&] { ++rewards; };
    bridge().callbackInterstitialClose = [&] { ++closes; };
    auto impressions = [] { return CountAnalytics("analytics", "ad_impression"); };

    // A case raises one SDK event for a given unit and reads a number which that event changes
    // when it is handled. No frames run between the readings, so a change comes from the raised
    // event and not from a retry or a load in progress.
    struct Case {
        const char* name;
        std::function<void(const std::string& unit)> raise;
        std::function<int()> observe;
        std::string ownUnit;
    };
    // The order matters: "rewarded loaded" shows itself by setting the retry count back to 0,
    // which is visible only because "rewarded load failed" has raised it before.
    const std::vector<Case> cases = {
        {"rewarded load failed", [&](const std::string& u) { sdk.rewarded.onAdLoadFailed.Raise(u, error); },
         [&] { return bridge().rewardedRetryAttempt; }, Unit(AdType::RewardVideo)},
        {"interstitial load failed", [&](const std::string& u) { sdk.interstitial.onAdLoadFailed.Raise(u, error); },
         [&] { return bridge().interstitialRetryAttempt; }, Unit(AdType::Interstitial)},
        // The failure above left a count for the success to clear.
        {"rewarded loaded", [&](const std::string& u) { sdk.rewarded.onAdLoaded.Raise(u, info); },
         [&] { return bridge().rewardedRetryAttempt; }, Unit(AdType::RewardVideo)},
        {"reward received", [&](const std::string& u) { sdk.rewarded.onAdReceivedReward.Raise(u, AdReward{}, info); },
         [&] { return rewards; }, Unit(AdType::RewardVideo)},
        {"interstitial hidden", [&](const std::string& u) { sdk.interstitial.onAdHidden.Raise(u, info); },
         [&] { return closes; }, Unit(AdType::Interstitial)},
        {"rewarded revenue", [&](const std::string& u) { sdk.rewarded.onAdRevenuePaid.Raise(u, info); }, impressions,
         Unit(AdType::RewardVideo)},
        {"interstitial revenue", [&](const std::string& u) { sdk.interstitial.onAdRevenuePaid.Raise(u, info); },
         impressions, Unit(AdType::Interstitial)},
        {"app-open revenue", [&](const std::string& u) { sdk.appOpen.onAdRevenuePaid.Raise(u, info); }, impressions,
         Unit(AdType::OpenApp)},
        {"banner clicked", [&](const std::string& u) { sdk.banner.onAdClicked.Raise(u, info); },
         [&] { return leaveForAds; }, Unit(AdType::Banner)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = c.observe();
        c.raise("another-unit");
        EXPECT_EQ(c.observe(), before) << "ignored";
        // Read afresh, so that if the foreign unit did change the number, the own-unit check still
        // measures just its own event.
        const int ignored = c.observe();
        c.raise(c.ownUnit);
        EXPECT_NE(c.observe(), ignored) << "its own unit is handled";
    }

    // These act whatever the unit.
    sdk.interstitial.onAdDisplayed.Raise("another-unit", info);
    EXPECT_TRUE(isAdsShowOverlay);
    // Cleared by hand, otherwise the flag left by the interstitial would make the rewarded check
    // pass without its handler.
    isAdsShowOverlay = false;
    sdk.rewarded.onAdDisplayed.Raise("another-unit", info);
    EXPECT_TRUE(isAdsShowOverlay);
    // Without this, a load already in progress could be mistaken for the one the hidden event
    // starts.
    ASSERT_FALSE(AdNetwork::IsLoading(AdFormat::AppOpen));
    sdk.appOpen.onAdHidden.Raise("another-unit", info);
    EXPECT_TRUE(AdNetwork::IsLoading(AdFormat::AppOpen));
}

TEST_F(AdMediationBridgeTest, AFailedDisplayReloadsAndRunsNoAction) {
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    StartNetwork();
    ASSERT_TRUE(WaitReady(AdType::Interstitial));
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    Show(AdType::Interstitial);
    ASSERT_EQ(AdNetwork::ShowState().format, AdFormat::Interstitial);
    engine::LogCapture log;
    int rewards = 0;
    // The rewarded ad is loaded, so the request gets as far as the display and fails there. The
    // action has been handed over by then, and the zero at the end shows that neither the failure
    // nor the reload runs it.
    Show(AdType::RewardVideo, [&] { ++rewards; });  // a full-screen ad is already on screen
    harness->RunFrames(1);
    EXPECT_TRUE(log.Contains("rewarded video failed to display (FullScreenAdAlreadyShowing)"));
    ASSERT_TRUE(WaitClosed());
    RunSeconds(7);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General));
}

TEST_F(AdMediationBridgeTest, StartingTwiceDoesNotDoubleTheHandlers) {
    engine::LogCapture log;
    ads->InitNetwork(AdNetworkId::Mediation);
    // If the second start subscribed the handlers again, each event would be handled twice, giving
    // two rewards and two impression events for one ad.
    ads->InitNetwork(AdNetworkId::Mediation);
    EXPECT_TRUE(log.Contains("already been started"));
    ASSERT_TRUE(WaitReady(AdType::RewardVideo));
    int rewards = 0;
    Show(AdType::RewardVideo, [&] { ++rewards; });
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(CountAnalytics("analytics", "ad_impression"), 1);
}

TEST_F(AdMediationBridgeTest, APendingRetryDiesWithTheManager) {
    AdNetwork::SetLoadDelay(AdFormat::Interstitial, 0);
    StartNetwork();
    harness->RunFrames(2);
    ASSERT_EQ(bridge().interstitialRetryAttempt, 1);
    // After one failure the retry is due in 2 s. Destroying the manager must cancel it, and the 3
    // s that follow run past the due time. The check asks AdNetwork because the manager is gone.
    ads.reset();
    RunSeconds(3);
    EXPECT_FALSE(AdNetwork::IsLoading(AdFormat::Interstitial));
}

TEST_F(AdMediationBridgeTest, AnUnknownUnitFailsTheLookup) {
    engine::LogCapture log;
    // GetAdUnitId picks its table by this field, so changing it is enough to reach a missing
    // entry. The lookup then returns an empty string and logs one error instead of throwing. The
    // field is put back afterwards so that later lookups on this bridge use the Mediation table
    // again.
    bridge().adsNetwork = AdNetworkId::Admob;  // the Admob table has no app-open unit
    EXPECT_EQ(bridge().GetAdUnitId(AdType::OpenApp, AdPlacement::General), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    bridge().adsNetwork = AdNetworkId::Mediation;
}

}  // namespace
