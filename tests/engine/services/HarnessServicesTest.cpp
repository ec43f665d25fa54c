// Service settings the test harness applies at every boot, and the ad stand-in's record of the
// requests made to it.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "engine/services/AdNetwork.h"
#include "engine/services/PlatformServices.h"
#include "support/Harness.h"

using namespace engine;

namespace {

// Turns off rendering and sound and leaves the service settings at their defaults, so a test
// changes only the settings it names before it constructs the harness.
test::HarnessOptions Quick() {
    test::HarnessOptions o;
    o.renderer = "null";
    o.audio = false;
    return o;
}

// Loads one ad and runs until its outcome: "loaded", or the failure's message ("" = no outcome).
std::string LoadOutcome(test::Harness& h, AdFormat format, int maxFrames = 200) {
    // Both handlers write to this local by reference, so they must be removed before the function
    // returns.
    std::string outcome;
    // The signals are shared by all formats, hence the filter: a late answer for another format
    // must not end this wait.
    auto ok = AdNetwork::loaded().Add([&](AdFormat f) {
        if (f == format) outcome = "loaded";
    });
    auto failed = AdNetwork::loadFailed().Add([&](AdFormat f, const std::string& error) {
        if (f == format) outcome = error;
    });
    // Subscribed first and loaded second, so that an outcome cannot arrive before someone listens.
    AdNetwork::Load(format);
    // Stops at the first non-empty outcome or after maxFrames; the default 200 frames are 4 s at
    // 0.02 s a frame.
    h.RunUntil([&] { return !outcome.empty(); }, maxFrames);
    AdNetwork::loaded().Remove(ok);
    AdNetwork::loadFailed().Remove(failed);
    return outcome;
}

}  // namespace

TEST(HarnessServices, SettingsGivenUpFrontHoldAtEveryBoot) {
    test::HarnessOptions o = Quick();
    o.services.ads[AdFormat::Interstitial].fill = true;
    o.services.ads[AdFormat::Interstitial].loadDelay = 0.5f;
    o.services.ads[AdFormat::Rewarded].failure = "Server busy";
    // The settings must be complete by here, because constructing the harness boots the engine
    // with them.
    test::Harness h(o);
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot == 0 ? "first boot" : "after the restart");
        EXPECT_TRUE(PlatformServices::IsNetworkReachable());
        // Taken as a difference, so the check does not depend on where the count stands after a
        // restart or an earlier load.
        const long start = Time::frameCount();
        EXPECT_EQ(LoadOutcome(h, AdFormat::Interstitial), "loaded");
        EXPECT_EQ(Time::frameCount() - start, 25) << "0.5 s at 0.02 s a frame";
        EXPECT_EQ(LoadOutcome(h, AdFormat::Rewarded), "Server busy");
        // A format the test did not name keeps the shipped settings (no app-open fill).
        EXPECT_EQ(LoadOutcome(h, AdFormat::AppOpen), "No fill");
        // The first pass ends by restarting into the second, which must meet the same expectations
        // without any setting being given again.
        ASSERT_TRUE(h.Restart());
    }
}

TEST(HarnessServices, NoNetworkFailsEveryLoadAcrossARestart) {
    test::HarnessOptions o = Quick();
    o.services.networkReachable = false;
    // Fill is switched on so that the failure below can only come from the missing network, not
    // from an empty ad stock.
    o.services.ads[AdFormat::Interstitial].fill = true;
    test::Harness h(o);
    EXPECT_FALSE(PlatformServices::IsNetworkReachable());
    EXPECT_EQ(LoadOutcome(h, AdFormat::Interstitial), "No network connection");
    ASSERT_TRUE(h.Restart());
    EXPECT_FALSE(PlatformServices::IsNetworkReachable());
    EXPECT_EQ(LoadOutcome(h, AdFormat::Interstitial), "No network connection");
}

TEST(HarnessServices, ChangesDuringARunAreKeptForTheNextBoot) {
    test::Harness h(Quick());
    EXPECT_EQ(LoadOutcome(h, AdFormat::Banner), "No fill");
    h.SetAdFill(AdFormat::Banner, true);
    h.SetAdLoadDelay(AdFormat::Banner, 0);
    // With the delay at 0 the answer must come within two frames; a load still waiting would
    // return an empty outcome and fail here.
    EXPECT_EQ(LoadOutcome(h, AdFormat::Banner, 2), "loaded") << "applied at once";
    ASSERT_TRUE(h.Restart());
    EXPECT_EQ(LoadOutcome(h, AdFormat::Banner, 2), "loaded") << "and at the next boot";

    // Both settings are changed while the engine runs and are checked only after the restart,
    // which must carry them over.
    h.SetAdFailure(AdFormat::Rewarded, "Timed out");
    h.SetNetworkReachable(false);
    ASSERT_TRUE(h.Restart());
    EXPECT_FALSE(PlatformServices::IsNetworkReachable());
    // The network has to be back first: while it is off a load reports the connection error, which
    // would hide the "Timed out" message.
    h.SetNetworkReachable(true);
    EXPECT_EQ(LoadOutcome(h, AdFormat::Rewarded), "Timed out");
    h.SetAdFailure(AdFormat::Rewarded, "");
    EXPECT_EQ(LoadOutcome(h, AdFormat::Rewarded), "loaded") << "an empty message ends the failures";
}

TEST(HarnessServices, EveryLoadAndShowIsRecordedWithItsTimeAndWhetherItTookEffect) {
    test::Harness h(Quick());
    h.SetAdLoadDelay(AdFormat::Rewarded, 0.2f);
    // Half speed makes the two clocks in a record differ: three frames are 0.06 s of real time but
    // 0.03 s of game time.
    Time::SetTimeScale(0.5f);
    h.RunFrames(3);
    EXPECT_TRUE(h.adRequests().empty());

    AdNetwork::Load(AdFormat::Rewarded);
    AdNetwork::Load(AdFormat::Rewarded);  // already loading: does nothing
    EXPECT_FALSE(AdNetwork::Show(AdFormat::Interstitial, "level end"));  // nothing ready
    // The 0.2 s load delay runs on real time, so it ends after 10 frames; on game time at half
    // speed it would take 20.
    ASSERT_TRUE(h.RunUntil([] { return AdNetwork::IsReady(AdFormat::Rewarded); }, 20));
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded, "unlock"));

    struct Want {
        AdRequest::Kind kind;
        AdFormat format;
        const char* placement;
        bool accepted;
    };
    // Expected records in call order. Refused requests are listed too, and a load carries an empty
    // placement.
    const Want want[] = {{AdRequest::Kind::Load, AdFormat::Rewarded, "", true},
                         {AdRequest::Kind::Load, AdFormat::Rewarded, "", false},
                         {AdRequest::Kind::Show, AdFormat::Interstitial, "level end", false},
                         {AdRequest::Kind::Show, AdFormat::Rewarded, "unlock", true}};
    const std::vector<AdRequest>& got = h.adRequests();
    // Fatal on a mismatch, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(got.size(), std::size(want));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_EQ(got[i].format, want[i].format);
        EXPECT_EQ(got[i].placement, want[i].placement);
        EXPECT_EQ(got[i].accepted, want[i].accepted);
    }
    // The first three came on frame 3, at 0.06 s of real time and 0.03 s of game time; the show
    // ten frames (0.2 s of real time) later.
    EXPECT_EQ(got[0].frame, 3);
    EXPECT_NEAR(got[0].realTime, 0.06, 1e-4);
    EXPECT_NEAR(got[0].gameTime, 0.03, 1e-4);
    EXPECT_EQ(got[2].frame, 3);
    EXPECT_EQ(got[3].frame, 13);
    // Frame 13 gives 13 * 0.02 = 0.26 s real time and half of that, 0.13 s, game time.
    EXPECT_NEAR(got[3].realTime, 0.26, 1e-4);
    EXPECT_NEAR(got[3].gameTime, 0.13, 1e-4);
    // Counts the refused second load as well as the accepted one.
    EXPECT_EQ(h.CountAdRequests(AdRequest::Kind::Load, AdFormat::Rewarded), 2);
    EXPECT_EQ(h.CountAdRequests(AdRequest::Kind::Show, AdFormat::Banner), 0);

    ASSERT_TRUE(h.Restart());
    EXPECT_TRUE(h.adRequests().empty()) << "the record starts with each boot";
}

TEST(HarnessServices, TheRecordKeepsTheNewestRequests) {
    test::Harness h(Quick());
    // Loads that do nothing (one is already loading) still count as requests.
    for (size_t i = 0; i < AdNetwork::kMaxRecordedRequests + 10; ++i) AdNetwork::Load(AdFormat::Interstitial);
    const auto& got = h.adRequests();
    EXPECT_LE(got.size(), AdNetwork::kMaxRecordedRequests);
    // The lower bound leaves room for dropping old records in batches, as long as at least half
    // the limit remains.
    EXPECT_GE(got.size(), AdNetwork::kMaxRecordedRequests / 2);
    EXPECT_FALSE(got.front().accepted) << "the oldest (the one accepted load) went first";
    AdNetwork::ClearRequests();
    EXPECT_TRUE(h.adRequests().empty());
}
