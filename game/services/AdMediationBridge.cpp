/*
 * Runs app-open, rewarded, interstitial and banner ads through one mediation SDK object.
 * InitNetwork starts the SDK, and its initialized event creates a callbacks object per format,
 * hooks it to that format's events and loads the first full-screen ads. The show methods test
 * switches, timing or readiness as the format needs and then return; the outcome arrives later as
 * an event, which runs the caller's action, reports revenue or loads the next ad. Events carry a
 * unit id, which most handlers compare with their own placement's before acting. Retry counters
 * sit on the bridge, and show times in AdsTimeTracker.
 */
#include "game/services/AdMediationBridge.h"
#include <algorithm>
#include <cmath>
#include "game/services/AdsConfig.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/core/utils/TrackingUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/serial/Number.h"
#include "engine/services/ServiceSettings.h"
#include "game/services/AdsRoutineRunner.h"
#include "game/services/AdsTimeTracker.h"

namespace Tumblewick {

namespace {

float GameClock() { return static_cast<float>(engine::Time::time()); }

// The engine's ad network logs each load, show and close itself; these lines say what the
// bridge makes of them.
void LogLine(const std::string& text) { engine::Log::Info("Ad mediation: " + text); }

}  // namespace

// --- construction ---

AdMediationBridge::AdMediationBridge(const AdsLinks* adsLinks) : links(adsLinks) { adsNetwork = AdNetworkId::Mediation; }

// Expires the weak handles held by actions still waiting in Delay, which then do nothing when
// their time comes.
AdMediationBridge::~AdMediationBridge() { alive.reset(); }

// --- links ---

const ModelConfigGameServer& AdMediationBridge::Switches() const {
    // Static because the method returns a reference, which has to outlive the call. It serves
    // while no remote config manager is linked.
    static const ModelConfigGameServer builtIn = ModelConfigGameServer::BuiltIn();
    if (links && links->remoteConfigMgr) return links->remoteConfigMgr->CurrentPlatformConfig();
    return builtIn;
}

// Compared in ShowInterstitial with the seconds since the last show. Without a linked manager the
// value is read through the static reader instead.
double AdMediationBridge::InterDelay() const {
    if (links && links->remoteConfigMgr) return links->remoteConfigMgr->GetValue<double>(RemoteConfigKey::InterDelay);
    return RemoteConfigMgr::ReadDouble(RemoteConfigKey::InterDelay);
}

// The hook is optional; without one the mark is simply skipped, as in MarkAdsShowOverlay.
void AdMediationBridge::MarkLeaveForAds() const {
    if (links && links->markLeaveForAds) links->markLeaveForAds();
}

void AdMediationBridge::MarkAdsShowOverlay() const {
    if (links && links->markAdsShowOverlay) links->markAdsShowOverlay();
}

void AdMediationBridge::Delay(float seconds, AdAction action) {
    // The reload actions passed in hold a plain pointer to the bridge. Checking this weak handle
    // when the time comes keeps them from running on a bridge destroyed during the wait.
    std::weak_ptr<char> guard = alive;
    AdAction guarded = [guard, action = std::move(action)] {
        if (!guard.expired() && action) action();
    };
    // The linked scheduler takes precedence. The return matters, since the action has been moved
    // away and must not be scheduled a second time on the runner.
    if (links && links->delayAction) {
        links->delayAction(seconds, std::move(guarded));
        return;
    }
    // Fallback when no scheduler is linked; with no runner either, the action is dropped.
    if (AdsRoutineRunner* runner = AdsRoutineRunner::Instance()) runner->Delay(seconds, std::move(guarded));
}

float AdMediationBridge::RetryDelay(int failures) {
    // Two to the power of the failure count, capped at the sixth: the first failure waits 2 s, the
    // third 8 s, the sixth and all later ones 64 s. The clamp also keeps a negative count at 1 s.
    return static_cast<float>(std::ldexp(1.0, std::clamp(failures, 0, 6)));
}

// One place for all four formats, so that each paid impression reaches both analytics and
// attribution.
void AdMediationBridge::ReportRevenue(const AdInfo& info) {
    TrackingUtils::TrackAdRevenueAnalytics(info);
    TrackingUtils::TrackAdRevenueAttribution(info);
}

// --- units and loads ---

std::string AdMediationBridge::GetAdUnitId(AdType format, AdPlacement placement) const {
    // Loading, showing and the matching of events all go through this lookup, so an id that comes
    // back in an event can be compared directly with the one requested.
    return AdsConfig::Find(AdsConfig::AdsKeyCurrentPlatform(), adsNetwork, format, placement);
}

void AdMediationBridge::LoadInterstitial(AdPlacement placement) {
    mediationSdk.LoadInterstitial(GetAdUnitId(AdType::Interstitial, placement));
}

void AdMediationBridge::LoadRewarded(AdPlacement placement) {
    mediationSdk.LoadRewardedAd(GetAdUnitId(AdType::RewardVideo, placement));
}

// --- start ---

void AdMediationBridge::InitNetwork() {
    // Despite its name this flag means that the network has been started; IsBannerReady returns it
    // as well.
    if (isBannerRequested) {
        // A second start would subscribe every handler twice (two reloads, two rewards).
        engine::Log::Warning("Ads: the mediation network has already been started");
        return;
    }
    AdsNetworkBase::InitNetwork();
    isBannerRequested = true;
    // Subscribed before InitializeSdk, so the event cannot arrive unheard. The key likewise has to
    // be set before the start.
    mediationSdk.onSdkInitialized.Add([this](const SdkConfiguration& c) { OnSdkInitialized(c); });
    mediationSdk.SetSdkKey(engine::ServiceSettings::Current().adsAppKey);
    mediationSdk.InitializeSdk();
}

// The first loads wait for this event. InitBannerAd only hooks handlers; the other three also ask
// for an ad.
void AdMediationBridge::OnSdkInitialized(const SdkConfiguration&) {
    LogLine("loading the app-open, rewarded and interstitial ads");
    InitAppOpenAd(AdPlacement::General);
    InitRewardedAd(AdPlacement::General);
    InitInterstitialAd(AdPlacement::General);
    InitBannerAd(AdPlacement::General);
}

void AdMediationBridge::InitAppOpenAd(AdPlacement placement) {
    // The vector owns the handler through a unique_ptr, so the raw pointer captured below stays
    // valid when the vector grows and moves its elements. The handlers must live as long as the
    // SDK can still raise these events.
    auto* h = appOpenHandlers.emplace_back(std::make_unique<AppOpenCallbacks>(this, placement)).get();
    AdUnitEvents& e = mediationSdk.appOpen;
    e.onAdHidden.Add([h](const std::string& u, const AdInfo& i) { h->OnAdHidden(u, i); });
    e.onAdRevenuePaid.Add([h](const std::string& u, const AdInfo& i) { h->OnAdRevenuePaid(u, i); });
    // Loads the General unit whatever placement was passed; the placement only decides which
    // revenue events the handler accepts.
    mediationSdk.LoadAppOpenAd(GetAdUnitId(AdType::OpenApp, AdPlacement::General));
}

void AdMediationBridge::InitRewardedAd(AdPlacement placement) {
    auto* h = rewardedHandlers.emplace_back(std::make_unique<RewardedCallbacks>(this, placement)).get();
    // Only General hooks the events. For another placement the handler is created and the load
    // below requested, but nothing listens for its result through this handler.
    if (placement == AdPlacement::General) {
        AdUnitEvents& e = mediationSdk.rewarded;
        e.onAdLoaded.Add([h](const std::string& u, const AdInfo& i) { h->OnAdLoaded(u, i); });
        e.onAdLoadFailed.Add([h](const std::string& u, const AdErrorInfo& x) { h->OnAdLoadFailed(u, x); });
        e.onAdDisplayFailed.Add(
            [h](const std::string& u, const AdErrorInfo& x, const AdInfo& i) { h->OnAdDisplayFailed(u, x, i); });
        e.onAdDisplayed.Add([h](const std::string& u, const AdInfo& i) { h->OnAdDisplayed(u, i); });
        e.onAdClicked.Add([h](const std::string& u, const AdInfo& i) { h->OnAdClicked(u, i); });
        e.onAdHidden.Add([h](const std::string& u, const AdInfo& i) { h->OnAdHidden(u, i); });
        e.onAdReceivedReward.Add(
            [h](const std::string& u, const AdReward& r, const AdInfo& i) { h->OnAdReceivedReward(u, r, i); });
        e.onAdRevenuePaid.Add([h](const std::string& u, const AdInfo& i) { h->OnAdRevenuePaid(u, i); });
    }
    LoadRewarded(placement);
}

void AdMediationBridge::InitInterstitialAd(AdPlacement placement) {
    auto* h = interstitialHandlers.emplace_back(std::make_unique<InterstitialCallbacks>(this, placement)).get();
    if (placement == AdPlacement::General) {
        AdUnitEvents& e = mediationSdk.interstitial;
        e.onAdLoaded.Add([h](const std::string& u, const AdInfo& i) { h->OnAdLoaded(u, i); });
        e.onAdLoadFailed.Add([h](const std::string& u, const AdErrorInfo& x) { h->OnAdLoadFailed(u, x); });
        e.onAdDisplayFailed.Add(
            [h](const std::string& u, const AdErrorInfo& x, const AdInfo& i) { h->OnAdDisplayFailed(u, x, i); });
        e.onAdHidden.Add([h](const std::string& u, const AdInfo& i) { h->OnAdHidden(u, i); });
        e.onAdRevenuePaid.Add([h](const std::string& u, const AdInfo& i) { h->OnAdRevenuePaid(u, i); });
        // This handler belongs to the bridge rather than to a placement. The flag keeps a repeated
        // call from adding it again and marking the overlay twice for one ad.
        if (!interstitialDisplayedSubscribed) {
            interstitialDisplayedSubscribed = true;
            e.onAdDisplayed.Add([this](const std::string& u, const AdInfo& i) { OnInterstitialDisplayed(u, i); });
        }
    }
    LoadInterstitial(placement);
}

// Asks for no ad: a banner is first requested by ShowBanner. Unlike the rewarded and interstitial
// versions, it hooks the events for whichever placement is passed.
void AdMediationBridge::InitBannerAd(AdPlacement placement) {
    auto* h = bannerHandlers.emplace_back(std::make_unique<BannerCallbacks>(this, placement)).get();
    AdUnitEvents& e = mediationSdk.banner;
    e.onAdLoaded.Add([h](const std::string& u, const AdInfo& i) { h->OnAdLoaded(u, i); });
    e.onAdLoadFailed.Add([h](const std::string& u, const AdErrorInfo& x) { h->OnAdLoadFailed(u, x); });
    e.onAdClicked.Add([h](const std::string& u, const AdInfo& i) { h->OnAdClicked(u, i); });
    e.onAdRevenuePaid.Add([h](const std::string& u, const AdInfo& i) { h->OnAdRevenuePaid(u, i); });
}

// No unit check: whichever interstitial appears, the overlay is marked.
void AdMediationBridge::OnInterstitialDisplayed(const std::string&, const AdInfo&) { MarkAdsShowOverlay(); }

// --- requests ---

void AdMediationBridge::ShowAppOpen(AdPlacement placement) {
    const std::string unit = GetAdUnitId(AdType::OpenApp, placement);
    // With nothing ready this call only starts a load; the ad can be shown by a later call. No
    // remote switch is consulted for this format.
    if (!mediationSdk.IsAppOpenAdReady(unit)) {
        mediationSdk.LoadAppOpenAd(unit);
        return;
    }
    // Marked before the show, so the mark already stands when the ad takes over the screen.
    MarkLeaveForAds();
    mediationSdk.ShowAppOpenAd(unit);
    // Shares the interstitial's clock, so an app-open ad also holds back the next interstitial for
    // the full InterDelay.
    AdsTimeTracker::lastTimeShowInter = GameClock();
}

void AdMediationBridge::RequestInterstitial(AdPlacement placement) {
    // Only the value 1 turns the format on; the other switches are read the same way.
    if (Switches().admob_show_inter != 1) return;
    AdsNetworkBase::RequestInterstitial(placement);
    LoadInterstitial(placement);
}

void AdMediationBridge::ShowBanner(AdPlacement placement) {
    if (Switches().admob_show_banner != 1) return;
    mediationSdk.ShowBanner(GetAdUnitId(AdType::Banner, placement));
}

void AdMediationBridge::ShowRewarded(AdPlacement placement, AdAction onReward) {
    if (Switches().admob_show_reward != 1) return;
    // The base class receives onReward; the reward event later runs callbackRewardvideoDone. If
    // the switch is off, onReward is dropped without being run.
    AdsNetworkBase::ShowRewarded(placement, std::move(onReward));
    const std::string unit = GetAdUnitId(AdType::RewardVideo, placement);
    if (!mediationSdk.IsRewardedAdReady(unit)) return;
    MarkLeaveForAds();
    mediationSdk.ShowRewardedAd(unit);
    // Kept apart from lastTimeShowInter, so a rewarded video does not restart the interstitial
    // interval.
    AdsTimeTracker::lastTimeShowReward = GameClock();
}

void AdMediationBridge::ShowInterstitial(AdPlacement placement, AdAction onClose) {
    if (Switches().admob_show_inter != 1) return;
    const float now = GameClock();
    const float sinceLast = now - AdsTimeTracker::lastTimeShowInter;
    // With a delay of 30 s and the last show at 100, a call at 120 is refused (30 > 20) and one at
    // 130 passes, as the comparison is strict. A refused call neither runs nor keeps onClose.
    if (InterDelay() > static_cast<double>(sinceLast)) return;
    AdsNetworkBase::ShowInterstitial(placement, std::move(onClose));
    const std::string unit = GetAdUnitId(AdType::Interstitial, placement);
    // Nothing loaded: nothing more; the load events keep an interstitial coming.
    if (!mediationSdk.IsInterstitialReady(unit)) return;
    MarkLeaveForAds();
    // Stamped only once an ad is really about to show, so an attempt that found nothing loaded
    // does not restart the interval.
    AdsTimeTracker::lastTimeShowInter = now;
    mediationSdk.ShowInterstitial(unit);
}

// Not tied to the switch, so a banner already on screen can still be hidden after banners have
// been turned off remotely.
void AdMediationBridge::HideBanner(AdPlacement placement) {
    AdsNetworkBase::HideBanner(placement);
    mediationSdk.HideBanner(GetAdUnitId(AdType::Banner, placement));
}

bool AdMediationBridge::IsAppOpenReady(AdPlacement placement) {
    return mediationSdk.IsAppOpenAdReady(GetAdUnitId(AdType::OpenApp, placement));
}

void AdMediationBridge::RequestRewarded(AdPlacement placement) {
    if (Switches().admob_show_reward != 1) return;
    AdsNetworkBase::RequestRewarded(placement);
    LoadRewarded(placement);
}

bool AdMediationBridge::IsInterstitialReady(AdPlacement placement) {
    return mediationSdk.IsInterstitialReady(GetAdUnitId(AdType::Interstitial, placement));
}

// Tells only that InitNetwork has run, not that a banner has loaded.
bool AdMediationBridge::IsBannerReady(AdPlacement) { return isBannerRequested; }

// Does nothing; ShowBanner goes to the SDK without a prior request.
void AdMediationBridge::RequestBanner(AdPlacement) {}

bool AdMediationBridge::IsRewardedReady(AdPlacement placement) {
    return mediationSdk.IsRewardedAdReady(GetAdUnitId(AdType::RewardVideo, placement));
}

float AdMediationBridge::GetBannerHeightPixels() const {
    float dpi = engine::Screen::dpi();
    // Written as a negation so that NaN is caught along with zero and negative values. At 160 dpi
    // one dp is one pixel.
    if (!(dpi > 0)) dpi = 160;
    // The SDK measures in dp, so the width is converted going in and the height coming out. A
    // screen 1080 pixels wide at 480 dpi is 360 dp; a banner height of 50 dp would come back as
    // 150 pixels.
    const float widthDp = static_cast<float>(engine::Screen::width()) * 160.0f / dpi;
    return AdMediationSdk::GetAdaptiveBannerHeight(widthDp) * dpi / 160.0f;
}

// --- rewarded handlers ---

AdMediationBridge::RewardedCallbacks::RewardedCallbacks(AdMediationBridge* owner, AdPlacement placement)
    : bridge(owner), additionType(placement) {}

// The SDK raises one set of rewarded events for all units, so each handler has to pick out those
// of its own placement.
bool AdMediationBridge::RewardedCallbacks::IsMine(const std::string& adUnitId) const {
    return adUnitId == bridge->GetAdUnitId(AdType::RewardVideo, additionType);
}

const AdAction& AdMediationBridge::RewardedCallbacks::Reload() {
    // Built on first use and kept. It captures the bridge and the placement rather than the
    // handler, so the copy given to Delay does not depend on this object.
    if (!reloadAction) reloadAction = [b = bridge, p = additionType] { b->LoadRewarded(p); };
    return reloadAction;
}

void AdMediationBridge::RewardedCallbacks::OnAdLoaded(const std::string& adUnitId, const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    LogLine("rewarded video ready to show");
    // A success ends the run of failures, so the next one waits 2 s again.
    bridge->rewardedRetryAttempt = 0;
}

void AdMediationBridge::RewardedCallbacks::OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error) {
    if (!IsMine(adUnitId)) return;
    // Counted before the delay is worked out, so the first failure already waits 2 s rather than
    // 1.
    bridge->rewardedRetryAttempt += 1;
    const float wait = RetryDelay(bridge->rewardedRetryAttempt);
    LogLine("rewarded video failed to load (" + engine::ToString(error.code) + "), retrying in " +
            engine::FormatFloat(wait) + " s");
    bridge->Delay(wait, Reload());
}

void AdMediationBridge::RewardedCallbacks::OnAdDisplayFailed(const std::string& adUnitId, const AdErrorInfo& error,
                                                             const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    LogLine("rewarded video failed to display (" + engine::ToString(error.code) + "); loading another");
    // Loads at once, without a wait and without touching the retry count; if that load fails,
    // OnAdLoadFailed takes over with its growing delays.
    Reload()();
}

void AdMediationBridge::RewardedCallbacks::OnAdDisplayed(const std::string&, const AdInfo&) {
    bridge->MarkAdsShowOverlay();
}

void AdMediationBridge::RewardedCallbacks::OnAdClicked(const std::string&, const AdInfo&) {}

void AdMediationBridge::RewardedCallbacks::OnAdHidden(const std::string& adUnitId, const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    LogLine("rewarded video over; loading the next");
    // The ad just shown is used up, so a new one has to be loaded before the next request.
    Reload()();
}

void AdMediationBridge::RewardedCallbacks::OnAdReceivedReward(const std::string& adUnitId, const AdReward&,
                                                              const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    // The reward hangs on this event alone, not on the ad closing: a video closed without it
    // grants nothing. The amount the SDK reports is not used.
    RunAction(bridge->callbackRewardvideoDone, "reward action");
    LogLine("reward granted");
}

void AdMediationBridge::RewardedCallbacks::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    if (!IsMine(adUnitId)) return;
    LogLine("rewarded video impression paid");
    ReportRevenue(info);
}

// --- interstitial handlers ---

AdMediationBridge::InterstitialCallbacks::InterstitialCallbacks(AdMediationBridge* owner, AdPlacement placement)
    : bridge(owner), additionType(placement) {}

bool AdMediationBridge::InterstitialCallbacks::IsMine(const std::string& adUnitId) const {
    return adUnitId == bridge->GetAdUnitId(AdType::Interstitial, additionType);
}

const AdAction& AdMediationBridge::InterstitialCallbacks::Reload() {
    // Same scheme as the rewarded handler's, with the interstitial load.
    if (!reloadAction) reloadAction = [b = bridge, p = additionType] { b->LoadInterstitial(p); };
    return reloadAction;
}

void AdMediationBridge::InterstitialCallbacks::OnAdLoaded(const std::string& adUnitId, const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    LogLine("interstitial ready to show");
    bridge->interstitialRetryAttempt = 0;
}

void AdMediationBridge::InterstitialCallbacks::OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error) {
    if (!IsMine(adUnitId)) return;
    // Counted separately from the rewarded failures, so trouble with one format does not lengthen
    // the other's waits.
    bridge->interstitialRetryAttempt += 1;
    const float wait = RetryDelay(bridge->interstitialRetryAttempt);
    LogLine("interstitial failed to load (" + engine::ToString(error.code) + "), retrying in " +
            engine::FormatFloat(wait) + " s");
    bridge->Delay(wait, Reload());
}

void AdMediationBridge::InterstitialCallbacks::OnAdDisplayFailed(const std::string& adUnitId, const AdErrorInfo& error,
                                                                 const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    LogLine("interstitial failed to display (" + engine::ToString(error.code) + "); loading another");
    Reload()();
}

void AdMediationBridge::InterstitialCallbacks::OnAdHidden(const std::string& adUnitId, const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    // The caller's close action runs when the ad leaves the screen, before the next load is
    // requested.
    RunAction(bridge->callbackInterstitialClose, "interstitial close action");
    Reload()();
}

void AdMediationBridge::InterstitialCallbacks::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    if (!IsMine(adUnitId)) return;
    LogLine("interstitial impression paid");
    ReportRevenue(info);
}

// --- app-open handlers ---

AdMediationBridge::AppOpenCallbacks::AppOpenCallbacks(AdMediationBridge* owner, AdPlacement placement)
    : bridge(owner), additionType(placement) {}

// Keeps the General unit stocked after an app-open ad closes, whichever unit it was. This format
// has no load-failed handler and so no timed retry; after a failed load, the next ShowAppOpen that
// finds nothing ready asks again.
void AdMediationBridge::AppOpenCallbacks::OnAdHidden(const std::string&, const AdInfo&) {
    bridge->mediationSdk.LoadAppOpenAd(bridge->GetAdUnitId(AdType::OpenApp, AdPlacement::General));
}

void AdMediationBridge::AppOpenCallbacks::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    if (adUnitId != bridge->GetAdUnitId(AdType::OpenApp, additionType)) return;
    LogLine("app-open ad impression paid");
    ReportRevenue(info);
}

// --- banner handlers ---

AdMediationBridge::BannerCallbacks::BannerCallbacks(AdMediationBridge* owner, AdPlacement placement)
    : bridge(owner), additionType(placement) {}

bool AdMediationBridge::BannerCallbacks::IsMine(const std::string& adUnitId) const {
    return adUnitId == bridge->GetAdUnitId(AdType::Banner, additionType);
}

void AdMediationBridge::BannerCallbacks::OnAdLoaded(const std::string& adUnitId, const AdInfo&) {
    if (IsMine(adUnitId)) LogLine("banner ready");
}

// Only logged: unlike the full-screen formats, no reload is scheduled here.
void AdMediationBridge::BannerCallbacks::OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error) {
    if (IsMine(adUnitId)) LogLine("banner failed to load (" + engine::ToString(error.code) + ")");
}

void AdMediationBridge::BannerCallbacks::OnAdClicked(const std::string& adUnitId, const AdInfo&) {
    if (!IsMine(adUnitId)) return;
    // A banner sits beside the game, so the player leaves only on a click; the full-screen formats
    // set this mark when they are shown.
    bridge->MarkLeaveForAds();
    LogLine("banner clicked");
}

void AdMediationBridge::BannerCallbacks::OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info) {
    if (!IsMine(adUnitId)) return;
    LogLine("banner impression paid");
    ReportRevenue(info);
}

}  // namespace Tumblewick
