/*
 * Drives the ad service through a simulated frame loop and checks which events arrive, in what
 * order and on which frame. A test boots the services, subscribes the journal, makes requests and
 * then runs frames; requests change state at once, while their events come only when later frames
 * run. One frame is 0.02 s, so 50 frames make a second. AdJournal turns events into short strings,
 * which lets a whole sequence be compared in one check.
 */
#include <gtest/gtest.h>
#include "ServicesFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// Everything the ad events said, in order, with the frame each arrived on.
struct AdJournal {
    std::vector<std::string> entries;
    std::vector<long> frames;
    // Starts true and is only ever cleared, so a single event from another thread is enough to
    // fail a later check.
    bool allOnMainThread = true;
    std::vector<EventToken> tokens;
    // Taken when the journal is built, so the journal has to be created on the main thread for the
    // comparison in Note to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();

    // The two lists grow together, so entry i arrived on frame i of the other list. A test that
    // clears only the entries breaks that pairing and should not read the frames afterwards.
    void Note(std::string s) {
        entries.push_back(std::move(s));
        frames.push_back(Time::frameCount());
        if (std::this_thread::get_id() != mainThread) allOnMainThread = false;
    }
    // The handlers hold a pointer to this journal, so it must neither move nor go away while they
    // are registered. Events sent before this call are not recorded, which some tests use to leave
    // the loading phase out of the journal.
    void Subscribe() {
        tokens.push_back(AdNetwork::loaded().Add([this](AdFormat f) { Note("loaded " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::loadFailed().Add(
            [this](AdFormat f, const std::string& why) { Note("failed " + AdFormatKey(f) + ": " + why); }));
        tokens.push_back(AdNetwork::displayed().Add([this](AdFormat f) { Note("displayed " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::hidden().Add([this](AdFormat f) { Note("hidden " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::reward().Add([this](AdFormat f) { Note("reward " + AdFormatKey(f)); }));
        tokens.push_back(AdNetwork::revenue().Add([this](const AdImpression& i) {
            Note("revenue " + AdFormatKey(i.format) + " " + i.unitId + " " + i.placement);
        }));
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the string, so this
        // is a prefix test. Count("reward") therefore finds "reward rewarded" but not "loaded
        // rewarded".
        for (auto& e : entries) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class AdNetworkTest : public ServicesTest {
protected:
    // A failed ASSERT in a helper leaves only the helper; the test that called it goes on, with
    // the failure recorded.
    void LoadRewardedAndWait() {
        AdNetwork::Load(AdFormat::Rewarded);
        ASSERT_TRUE(h().RunUntil([] { return AdNetwork::IsReady(AdFormat::Rewarded); }, 200));
    }
    AdJournal journal;
};

TEST_F(AdNetworkTest, DefaultFillsRewardedAfterOneSecondAndNoOtherFormat) {
    Boot();
    journal.Subscribe();
    for (AdFormat f : EnumValues<AdFormat>()) AdNetwork::Load(f);
    const long requestFrame = Time::frameCount();
    for (AdFormat f : EnumValues<AdFormat>()) EXPECT_TRUE(AdNetwork::IsLoading(f));
    EXPECT_TRUE(journal.entries.empty()) << "nothing may arrive inside the request";

    // This is 49 frames of 0.02 s, one short of the answer, so the next single frame pins the
    // delay to the exact frame.
    h().RunSeconds(0.98f);
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Rewarded));
    EXPECT_TRUE(journal.entries.empty());

    h().RunFrames(1);  // 1.00 s after the request
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Rewarded));
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"loaded rewarded", "failed interstitial: No fill",
                                                         "failed appOpen: No fill", "failed banner: No fill"}));
    // One second at 0.02 s a frame is 50 frames, and the refusals arrive on the same frame as the
    // fill.
    for (long f : journal.frames) EXPECT_EQ(f, requestFrame + 50);
    EXPECT_TRUE(journal.allOnMainThread);

    h().RunSeconds(3);
    for (AdFormat f : {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Banner}) {
        EXPECT_FALSE(AdNetwork::IsReady(f)) << AdFormatKey(f);
        EXPECT_FALSE(AdNetwork::IsLoading(f)) << AdFormatKey(f);
        EXPECT_FALSE(AdNetwork::Show(f));
    }
    // The three extra seconds must add nothing, so an unfilled request is not retried by itself
    // and a refused Show sends no event.
    EXPECT_EQ(journal.entries.size(), 4u) << "one answer per request";
}

TEST_F(AdNetworkTest, ZeroDelayStillAnswersOnALaterFrame) {
    Boot();
    journal.Subscribe();
    AdNetwork::SetLoadDelay(AdFormat::Rewarded, 0);
    AdNetwork::Load(AdFormat::Rewarded);
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Rewarded));
    EXPECT_TRUE(journal.entries.empty());
    h().RunFrames(1);
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Rewarded));
    // The answer is due at once but still waits for the next frame, so a caller can finish its own
    // work after Load before a handler runs.
    EXPECT_EQ(journal.entries, std::vector<std::string>{"loaded rewarded"});
    // Asking again while one is ready changes nothing.
    AdNetwork::Load(AdFormat::Rewarded);
    h().RunFrames(2);
    EXPECT_EQ(journal.Count("loaded"), 1);
}

TEST_F(AdNetworkTest, InjectedFailuresFillAndDelays) {
    Boot();
    journal.Subscribe();
    struct Case {
        AdFormat format;
        bool fill;
        float delay;
        std::string failure;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {AdFormat::Rewarded, true, 0.5f, "Internal error", "failed rewarded: Internal error"},
        {AdFormat::Rewarded, false, 0.5f, "", "failed rewarded: No fill"},
        {AdFormat::Interstitial, true, 0.5f, "", "loaded interstitial"},
        {AdFormat::AppOpen, true, 0.5f, "", "loaded appOpen"},
        {AdFormat::Banner, true, 0.5f, "Timeout", "failed banner: Timeout"},
    };
    // A set failure text wins over fill, as the first case shows with fill on; without a text,
    // fill off gives "No fill". For a delay of 0.5 s the loop runs 0.48 s, or 24 frames, and
    // expects silence, then the 25th frame must bring exactly one answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        journal.entries.clear();
        AdNetwork::SetFill(c.format, c.fill);
        AdNetwork::SetLoadDelay(c.format, c.delay);
        AdNetwork::SetLoadFailure(c.format, c.failure);
        AdNetwork::Load(c.format);
        h().RunSeconds(c.delay - 0.02f);
        EXPECT_TRUE(journal.entries.empty());
        h().RunFrames(1);
        EXPECT_EQ(journal.entries, std::vector<std::string>{c.expected});
        // The expected text also tells whether an ad should now be ready: only the cases that
        // begin with "loaded" leave one behind.
        EXPECT_EQ(AdNetwork::IsReady(c.format), c.expected.rfind("loaded", 0) == 0);
        AdNetwork::SetLoadFailure(c.format, "");
    }
    // A bad delay is refused and the old one kept.
    AdNetwork::SetLoadDelay(AdFormat::Rewarded, std::numeric_limits<float>::quiet_NaN());
    AdNetwork::SetLoadDelay(AdFormat::Rewarded, -1);
    // The second case left rewarded fill off, so it is turned on again here. The delay still in
    // force is the 0.5 s from the cases, which is why the load below answers within half a second.
    AdNetwork::SetFill(AdFormat::Rewarded, true);
    journal.entries.clear();
    AdNetwork::Load(AdFormat::Rewarded);
    h().RunSeconds(0.5f);
    EXPECT_EQ(journal.entries, std::vector<std::string>{"loaded rewarded"});
}

TEST_F(AdNetworkTest, RewardedCountDownGrantsTheRewardAfterFiveSeconds) {
    Boot();
    LoadRewardedAndWait();
    // Subscribing after the load keeps "loaded rewarded" out of the journal, so the entries start
    // with the show itself.
    journal.Subscribe();
    std::vector<int> shownSeconds;
    bool lastOverlayShowing = true;
    auto overlay = AdNetwork::overlayChanged().Add([&](const AdShowState& s) {
        // Collecting a value per change, not per frame, is what makes the list 5, 4, 3, 2, 1
        // meaningful: the overlay event fires when the whole second changes. No 0 appears because
        // the last event reports that nothing is showing.
        if (s.showing) shownSeconds.push_back(s.SecondsShown());
        lastOverlayShowing = s.showing;
    });
    // The game pauses behind the ad; the ad runs on real time.
    Time::SetTimeScale(0);

    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded, "unlock"));
    EXPECT_TRUE(AdNetwork::IsShowing());
    EXPECT_EQ(AdNetwork::ShowState().format, AdFormat::Rewarded);
    EXPECT_EQ(AdNetwork::ShowState().placement, "unlock");
    EXPECT_FLOAT_EQ(AdNetwork::ShowState().secondsLeft, 5.0f);
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Rewarded)) << "a shown ad is used up";
    EXPECT_FALSE(AdNetwork::Show(AdFormat::Rewarded)) << "nothing left to show";
    EXPECT_TRUE(journal.entries.empty());

    // This frame announces the ad and does not use up countdown time: after it and another 4.9 s,
    // 0.1 s is left.
    h().RunFrames(1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"displayed rewarded",
                                                         "revenue rewarded tumblewick-android-rewarded unlock"}));
    h().RunSeconds(4.9f);
    EXPECT_EQ(journal.Count("reward"), 0);
    EXPECT_TRUE(AdNetwork::IsShowing());
    EXPECT_NEAR(AdNetwork::ShowState().secondsLeft, 0.1f, 1e-3f);

    h().RunSeconds(0.1f);
    EXPECT_FALSE(AdNetwork::IsShowing());
    // The reward must come before the hidden event, so a handler that resumes play on hidden can
    // already count on the reward.
    ASSERT_EQ(journal.entries.size(), 4u);
    EXPECT_EQ(journal.entries[2], "reward rewarded");
    EXPECT_EQ(journal.entries[3], "hidden rewarded");
    EXPECT_EQ(shownSeconds, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_FALSE(lastOverlayShowing);
    EXPECT_TRUE(journal.allOnMainThread);

    h().RunSeconds(2);
    EXPECT_EQ(journal.entries.size(), 4u);
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    AdNetwork::overlayChanged().Remove(overlay);
}

TEST_F(AdNetworkTest, ClosingOrSkippingBeforeTheEndGrantsNoReward) {
    Boot();
    journal.Subscribe();
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "Skip" : "Close");
        journal.entries.clear();
        // A shown ad is used up, so each round loads its own. The journal is cleared before this,
        // which makes the counts below apply to one round.
        LoadRewardedAndWait();
        ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded));
        h().RunSeconds(4.98f);  // the last frame before the end
        ASSERT_TRUE(AdNetwork::IsShowing());
        if (skip) AdNetwork::Skip();
        else AdNetwork::Close();
        EXPECT_EQ(journal.Count("hidden"), 0) << "hidden comes on a later frame";
        h().RunFrames(1);
        EXPECT_FALSE(AdNetwork::IsShowing());
        EXPECT_EQ(journal.Count("hidden rewarded"), 1);
        // Six seconds is longer than the whole countdown, so a reward that was merely late would
        // show up here.
        h().RunSeconds(6);
        EXPECT_EQ(journal.Count("reward"), 0);
        EXPECT_EQ(journal.Count("displayed"), 1);
    }
    // Closing with nothing on screen does nothing.
    AdNetwork::Close();
    h().RunFrames(2);
    // The 1 is the hidden event of the Skip round; the extra Close must not raise it.
    EXPECT_EQ(journal.Count("hidden"), 1);
}

TEST_F(AdNetworkTest, FilledInterstitialFromTheDataFolderSettingsCountsDownWithoutReward) {
    // The settings given here are laid over the built-in ones key by key: interstitial gets its
    // own unit, fill and delay, while rewarded keeps its built-in unit id.
    Boot(R"({"ads": {"interstitial": {"fill": true, "loadDelay": 0.2, "unitId": "test-inter"}, "showSeconds": 2}})");
    journal.Subscribe();
    EXPECT_EQ(AdNetwork::UnitId(AdFormat::Interstitial), "test-inter");
    EXPECT_EQ(AdNetwork::UnitId(AdFormat::Rewarded), "tumblewick-android-rewarded") << "the rest comes from the built-in file";
    AdNetwork::Load(AdFormat::Interstitial);
    h().RunSeconds(0.2f);
    ASSERT_TRUE(AdNetwork::IsReady(AdFormat::Interstitial));
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Interstitial, "level_end"));
    EXPECT_FLOAT_EQ(AdNetwork::ShowState().duration, 2.0f);
    // One frame puts the ad up, and the 2 s countdown starts after it.
    h().RunFrames(1);
    h().RunSeconds(2);
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"loaded interstitial", "displayed interstitial",
                                                         "revenue interstitial test-inter level_end",
                                                         "hidden interstitial"}));
}

TEST_F(AdNetworkTest, OnlyOneFullScreenAdAtATimeAndBannersStandApart) {
    Boot(R"({"ads": {"interstitial": {"fill": true, "loadDelay": 0}, "banner": {"fill": true, "loadDelay": 0}}})");
    journal.Subscribe();
    AdNetwork::Load(AdFormat::Interstitial);
    AdNetwork::Load(AdFormat::Banner);
    // Waiting for the rewarded ad also gives the other two time to arrive, since with a delay of 0
    // they answer on the next frame.
    LoadRewardedAndWait();
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded));
    EXPECT_FALSE(AdNetwork::Show(AdFormat::Interstitial));
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Interstitial)) << "a refused show keeps its ad";
    EXPECT_TRUE(AdNetwork::Show(AdFormat::Banner));
    EXPECT_TRUE(AdNetwork::IsBannerShowing());
    h().RunFrames(1);
    // The count covers all formats: one event for the rewarded ad and one for the banner, and none
    // for the refused interstitial.
    EXPECT_EQ(journal.Count("displayed"), 2);
    AdNetwork::HideBanner();
    EXPECT_FALSE(AdNetwork::IsBannerShowing());
    h().RunFrames(1);
    EXPECT_EQ(journal.Count("hidden banner"), 1);
    EXPECT_TRUE(AdNetwork::IsShowing());
}

TEST_F(AdNetworkTest, AHandlerThatThrowsIsLoggedAndTheAdCarriesOn) {
    Boot();
    LogCapture log;
    int rewards = 0;
    auto t1 = AdNetwork::displayed().Add([](AdFormat) { throw std::runtime_error("drawing failed"); });
    auto t2 = AdNetwork::reward().Add([&](AdFormat) { ++rewards; });
    LoadRewardedAndWait();
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded));
    // That is 251 frames: one to put the ad up and 250 for the five seconds. The exception is
    // thrown on the first of them, so the reward shows that the countdown went on afterwards.
    h().RunSeconds(5.02f);
    EXPECT_TRUE(log.Contains("drawing failed"));
    EXPECT_EQ(rewards, 1);
    AdNetwork::displayed().Remove(t1);
    AdNetwork::reward().Remove(t2);
}

TEST_F(AdNetworkTest, ARestartStartsAfresh) {
    Boot();
    journal.Subscribe();
    LoadRewardedAndWait();
    AdNetwork::SetFill(AdFormat::Interstitial, true);
    // Left unanswered on purpose, so the restart has a pending request to drop as well as an ad on
    // screen.
    AdNetwork::Load(AdFormat::Interstitial);
    ASSERT_TRUE(AdNetwork::Show(AdFormat::Rewarded));
    ASSERT_TRUE(h().Restart());
    EXPECT_FALSE(AdNetwork::IsShowing());
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Rewarded));
    EXPECT_FALSE(AdNetwork::IsLoading(AdFormat::Interstitial));
    EXPECT_EQ(AdNetwork::loaded().Count(), 0u) << "the old run's handlers are gone";
    size_t before = journal.entries.size();
    AdNetwork::Load(AdFormat::Interstitial);
    h().RunSeconds(1.5f);
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Interstitial)) << "the injected fill ended with the run";
    // The journal's handlers went with the old run, so even the answer to the new request adds no
    // entry. The 1.5 s is longer than the default one-second delay.
    EXPECT_EQ(journal.entries.size(), before);
}

}  // namespace
