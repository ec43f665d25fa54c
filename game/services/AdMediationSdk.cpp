#include "game/services/AdMediationSdk.h"
#include "engine/core/Log.h"
#include "engine/services/ServiceCalls.h"

namespace Tumblewick {

namespace {

constexpr const char* kWho = "Ad mediation";

AdErrorCode CodeOfLoadFailure(const std::string& message) {
    if (message == "No fill") return AdErrorCode::NoFill;
    if (message == "No network connection") return AdErrorCode::NoNetwork;
    return AdErrorCode::Unspecified;
}

}  // namespace

AdMediationSdk::AdMediationSdk() { Subscribe(); }

AdMediationSdk::~AdMediationSdk() {
    engine::AdNetwork::loaded().Remove(loadedToken);
    engine::AdNetwork::loadFailed().Remove(loadFailedToken);
    engine::AdNetwork::displayed().Remove(displayedToken);
    engine::AdNetwork::hidden().Remove(hiddenToken);
    engine::AdNetwork::reward().Remove(rewardToken);
    engine::AdNetwork::revenue().Remove(revenueToken);
}

void AdMediationSdk::Subscribe() {
    using engine::AdFormat;
    loadedToken = engine::AdNetwork::loaded().Add([this](AdFormat f) {
        if (!initialized) return;
        EventsOf(f).onAdLoaded.Raise(UnitOf(f), InfoOf(f));
        if (f == AdFormat::Banner && bannerWanted && !engine::AdNetwork::IsBannerShowing())
            engine::AdNetwork::Show(AdFormat::Banner);
    });
    loadFailedToken = engine::AdNetwork::loadFailed().Add([this](AdFormat f, const std::string& message) {
        if (!initialized) return;
        EventsOf(f).onAdLoadFailed.Raise(UnitOf(f), AdErrorInfo{CodeOfLoadFailure(message), message});
    });
    displayedToken = engine::AdNetwork::displayed().Add([this](AdFormat f) {
        if (initialized) EventsOf(f).onAdDisplayed.Raise(UnitOf(f), InfoOf(f));
    });
    hiddenToken = engine::AdNetwork::hidden().Add([this](AdFormat f) {
        if (initialized) EventsOf(f).onAdHidden.Raise(UnitOf(f), InfoOf(f));
    });
    rewardToken = engine::AdNetwork::reward().Add([this](AdFormat f) {
        if (initialized) EventsOf(f).onAdReceivedReward.Raise(UnitOf(f), AdReward{"reward", 1}, InfoOf(f));
    });
    revenueToken = engine::AdNetwork::revenue().Add([this](const engine::AdImpression& impression) {
        if (initialized) EventsOf(impression.format).onAdRevenuePaid.Raise(impression.unitId, impression);
    });
}

void AdMediationSdk::SetSdkKey(std::string key) { sdkKey = std::move(key); }

void AdMediationSdk::InitializeSdk() {
    if (initialized || initializing) return;
    if (sdkKey.empty()) engine::Log::Warning("Ad mediation: starting without an SDK key (\"ads.appKey\")");
    initializing = true;
    std::weak_ptr<char> guard = alive;
    engine::ServiceCalls::Post(kWho, [this, guard] {
        if (guard.expired()) return;
        initializing = false;
        initialized = true;
        engine::Log::Info("Ad mediation: SDK started");
        onSdkInitialized.Raise(SdkConfiguration{sdkKey});
    });
}

AdUnitEvents& AdMediationSdk::EventsOf(engine::AdFormat format) {
    switch (format) {
        case engine::AdFormat::Interstitial: return interstitial;
        case engine::AdFormat::Rewarded: return rewarded;
        case engine::AdFormat::AppOpen: return appOpen;
        case engine::AdFormat::Banner: return banner;
    }
    return banner;
}

std::string AdMediationSdk::UnitOf(engine::AdFormat format) { return engine::AdNetwork::UnitId(format); }

AdInfo AdMediationSdk::InfoOf(engine::AdFormat format) const {
    AdInfo info;
    info.format = format;
    info.unitId = UnitOf(format);
    return info;
}

bool AdMediationSdk::CanUse(engine::AdFormat format, const std::string& adUnitId, const char* what) const {
    if (!initialized) {
        engine::Log::Warning(std::string("Ad mediation: ") + what + " before the SDK has started; ignored");
        return false;
    }
    if (adUnitId.empty() || adUnitId != UnitOf(format)) {
        engine::Log::Warning(std::string("Ad mediation: ") + what + ": \"" + adUnitId + "\" is not a " +
                             engine::AdFormatKey(format) + " ad unit");
        return false;
    }
    return true;
}

void AdMediationSdk::Load(engine::AdFormat format, const std::string& adUnitId) {
    if (!CanUse(format, adUnitId, "load")) {
        // A started SDK answers a load of an unknown unit with a failure, like any other.
        if (initialized) PostLoadFailed(format, adUnitId, AdErrorInfo{AdErrorCode::InvalidAdUnit, "Unknown ad unit"});
        return;
    }
    engine::AdNetwork::Load(format);
}

bool AdMediationSdk::IsReady(engine::AdFormat format, const std::string& adUnitId) const {
    return initialized && !adUnitId.empty() && adUnitId == UnitOf(format) && engine::AdNetwork::IsReady(format);
}

void AdMediationSdk::Show(engine::AdFormat format, const std::string& adUnitId) {
    if (!CanUse(format, adUnitId, "show")) {
        PostDisplayFailed(format, adUnitId,
                          AdErrorInfo{initialized ? AdErrorCode::InvalidAdUnit : AdErrorCode::NotInitialized,
                                      "The ad cannot be shown"});
        return;
    }
    if (engine::AdNetwork::Show(format)) return;
    const bool busy = engine::AdNetwork::IsShowing();
    PostDisplayFailed(format, adUnitId,
                      AdErrorInfo{busy ? AdErrorCode::FullScreenAdAlreadyShowing : AdErrorCode::AdNotReady,
                                  busy ? "A full-screen ad is already showing" : "No ad is ready"});
}

void AdMediationSdk::PostLoadFailed(engine::AdFormat format, const std::string& adUnitId, AdErrorInfo error) {
    std::weak_ptr<char> guard = alive;
    engine::ServiceCalls::Post(kWho, [this, guard, format, adUnitId, error] {
        if (!guard.expired()) EventsOf(format).onAdLoadFailed.Raise(adUnitId, error);
    });
}

void AdMediationSdk::PostDisplayFailed(engine::AdFormat format, const std::string& adUnitId, AdErrorInfo error) {
    std::weak_ptr<char> guard = alive;
    AdInfo info = InfoOf(format);
    info.unitId = adUnitId;
    engine::ServiceCalls::Post(kWho, [this, guard, format, adUnitId, error, info] {
        if (!guard.expired()) EventsOf(format).onAdDisplayFailed.Raise(adUnitId, error, info);
    });
}

void AdMediationSdk::LoadInterstitial(const std::string& id) { Load(engine::AdFormat::Interstitial, id); }
bool AdMediationSdk::IsInterstitialReady(const std::string& id) const { return IsReady(engine::AdFormat::Interstitial, id); }
void AdMediationSdk::ShowInterstitial(const std::string& id) { Show(engine::AdFormat::Interstitial, id); }

void AdMediationSdk::LoadRewardedAd(const std::string& id) { Load(engine::AdFormat::Rewarded, id); }
bool AdMediationSdk::IsRewardedAdReady(const std::string& id) const { return IsReady(engine::AdFormat::Rewarded, id); }
void AdMediationSdk::ShowRewardedAd(const std::string& id) { Show(engine::AdFormat::Rewarded, id); }

void AdMediationSdk::LoadAppOpenAd(const std::string& id) { Load(engine::AdFormat::AppOpen, id); }
bool AdMediationSdk::IsAppOpenAdReady(const std::string& id) const { return IsReady(engine::AdFormat::AppOpen, id); }
void AdMediationSdk::ShowAppOpenAd(const std::string& id) { Show(engine::AdFormat::AppOpen, id); }

void AdMediationSdk::ShowBanner(const std::string& adUnitId) {
    if (!CanUse(engine::AdFormat::Banner, adUnitId, "show banner")) return;
    bannerWanted = true;
    if (engine::AdNetwork::IsBannerShowing()) return;
    if (engine::AdNetwork::IsReady(engine::AdFormat::Banner)) engine::AdNetwork::Show(engine::AdFormat::Banner);
    else engine::AdNetwork::Load(engine::AdFormat::Banner);
}

void AdMediationSdk::HideBanner(const std::string& adUnitId) {
    if (!CanUse(engine::AdFormat::Banner, adUnitId, "hide banner")) return;
    bannerWanted = false;
    engine::AdNetwork::HideBanner();
}

float AdMediationSdk::GetAdaptiveBannerHeight(float widthDp) { return widthDp >= 728 ? 90.0f : 50.0f; }

}  // namespace Tumblewick
