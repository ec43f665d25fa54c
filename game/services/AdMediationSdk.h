#pragma once
// The ad mediation SDK as the bridge drives it: started with the account key, then per ad
// unit load, is-ready and show for the full-screen formats, show and hide for the banner, and
// one set of events per format, each naming the ad unit concerned. It runs on the engine's ad
// network: a unit id is the network's id for its format, and the network's events come back
// here as the events of that format's unit. Every event arrives on the main thread on a later
// frame than the call that caused it.
#include <memory>
#include <string>
#include "engine/core/Event.h"
#include "engine/serial/Enum.h"
#include "engine/services/AdNetwork.h"

namespace Tumblewick {

TW_ENUM(AdErrorCode, Unspecified, NoFill, NoNetwork, InvalidAdUnit, NotInitialized, AdNotReady,
        FullScreenAdAlreadyShowing)

// What the SDK says about one advertisement: its revenue, network, unit, placement and format.
using AdInfo = engine::AdImpression;

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// Delivered when the SDK has started (nothing in it is read).
struct SdkConfiguration {
    std::string sdkKey;
};

// The events of one format. Every event starts with the ad unit id it concerns.
struct AdUnitEvents {
    engine::Event<const std::string&, const AdInfo&> onAdLoaded;
    engine::Event<const std::string&, const AdErrorInfo&> onAdLoadFailed;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> onAdDisplayFailed;
    engine::Event<const std::string&, const AdInfo&> onAdDisplayed;
    engine::Event<const std::string&, const AdInfo&> onAdClicked;
    engine::Event<const std::string&, const AdInfo&> onAdHidden;
    engine::Event<const std::string&, const AdReward&, const AdInfo&> onAdReceivedReward;
    engine::Event<const std::string&, const AdInfo&> onAdRevenuePaid;
};

class AdMediationSdk {
public:
    AdMediationSdk();
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    void SetSdkKey(std::string key);
    // Starts the SDK; onSdkInitialized follows on the next frame. Loads asked for before that
    // are refused.
    void InitializeSdk();
    bool IsInitialized() const { return initialized; }
    engine::Event<const SdkConfiguration&> onSdkInitialized;

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);

    void LoadAppOpenAd(const std::string& adUnitId);
    bool IsAppOpenAdReady(const std::string& adUnitId) const;
    void ShowAppOpenAd(const std::string& adUnitId);

    // The banner of the unit is shown as soon as one has loaded (a load is asked for when
    // none is ready), until HideBanner.
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    // Height in density-independent units of an adaptive banner as wide as widthDp.
    static float GetAdaptiveBannerHeight(float widthDp);

    AdUnitEvents interstitial;
    AdUnitEvents rewarded;
    AdUnitEvents appOpen;
    AdUnitEvents banner;

    // The events of a format of the engine's network.
    AdUnitEvents& EventsOf(engine::AdFormat format);

private:
    // The unit id the network uses for the format; "" when none is set.
    static std::string UnitOf(engine::AdFormat format);
    // True when the unit is the network's unit of that format and the SDK has started;
    // otherwise logs why.
    bool CanUse(engine::AdFormat format, const std::string& adUnitId, const char* what) const;
    void Load(engine::AdFormat format, const std::string& adUnitId);
    bool IsReady(engine::AdFormat format, const std::string& adUnitId) const;
    void Show(engine::AdFormat format, const std::string& adUnitId);
    // Raises the event on the next frame, unless this SDK object is gone by then.
    void PostLoadFailed(engine::AdFormat format, const std::string& adUnitId, AdErrorInfo error);
    void PostDisplayFailed(engine::AdFormat format, const std::string& adUnitId, AdErrorInfo error);
    AdInfo InfoOf(engine::AdFormat format) const;
    void Subscribe();

    std::string sdkKey;
    bool initialized = false;
    bool initializing = false;
    bool bannerWanted = false;
    std::shared_ptr<char> alive = std::make_shared<char>(0);
    engine::EventToken loadedToken, loadFailedToken, displayedToken, hiddenToken, rewardToken, revenueToken;
};

}  // namespace Tumblewick
