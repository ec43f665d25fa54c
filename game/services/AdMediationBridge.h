#pragma once
// The working ad network: drives the ad mediation SDK. It starts the SDK, keeps one
// interstitial, one rewarded video and one app-open advertisement loaded (reloading after
// each display, retrying failed loads after 2, 4, 8 ... 64 s of game time), applies the
// remote on/off switches and the least time between interstitials, records the show times,
// tells the game when a full-screen advertisement takes over, and reports the revenue of every
// paid impression to the analytics and attribution services.
#include <memory>
#include <string>
#include <vector>
#include "game/services/AdType.h"
#include "game/services/ModelConfigGameServer.h"
#include "game/services/AdMediationSdk.h"
#include "game/services/AdsLinks.h"
#include "game/services/AdsNetworkBase.h"

namespace Tumblewick {

class AdMediationBridge final : public AdsNetworkBase {
public:
    // The links are read when they are needed, so they may be filled in after construction.
    explicit AdMediationBridge(const AdsLinks* links = nullptr);
    ~AdMediationBridge() override;

    // True once InitNetwork has run.
    bool isBannerRequested = false;
    // Consecutive failed loads of each full-screen format (0 after a success).
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    // The handlers of one format's events for the ad unit of one placement; every handler
    // ignores events of other units, except where noted.
    class RewardedCallbacks {
    public:
        RewardedCallbacks(AdMediationBridge* bridge, AdPlacement additionType);
        AdMediationBridge* bridge;
        AdPlacement additionType;
        void OnAdLoaded(const std::string& adUnitId, const AdInfo& info);
        void OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error);
        void OnAdDisplayFailed(const std::string& adUnitId, const AdErrorInfo& error, const AdInfo& info);
        // Any unit.
        void OnAdDisplayed(const std::string& adUnitId, const AdInfo& info);
        void OnAdClicked(const std::string& adUnitId, const AdInfo& info);
        void OnAdHidden(const std::string& adUnitId, const AdInfo& info);
        void OnAdReceivedReward(const std::string& adUnitId, const AdReward& reward, const AdInfo& info);
        void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);

    private:
        bool IsMine(const std::string& adUnitId) const;
        const AdAction& Reload();
        AdAction reloadAction;
    };

    class InterstitialCallbacks {
    public:
        InterstitialCallbacks(AdMediationBridge* bridge, AdPlacement additionType);
        AdMediationBridge* bridge;
        AdPlacement additionType;
        void OnAdLoaded(const std::string& adUnitId, const AdInfo& info);
        void OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error);
        void OnAdDisplayFailed(const std::string& adUnitId, const AdErrorInfo& error, const AdInfo& info);
        void OnAdHidden(const std::string& adUnitId, const AdInfo& info);
        void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);

    private:
        bool IsMine(const std::string& adUnitId) const;
        const AdAction& Reload();
        AdAction reloadAction;
    };

    class AppOpenCallbacks {
    public:
        AppOpenCallbacks(AdMediationBridge* bridge, AdPlacement additionType);
        AdMediationBridge* bridge;
        AdPlacement additionType;
        // Any unit.
        void OnAdHidden(const std::string& adUnitId, const AdInfo& info);
        void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);
    };

    class BannerCallbacks {
    public:
        BannerCallbacks(AdMediationBridge* bridge, AdPlacement additionType);
        AdMediationBridge* bridge;
        AdPlacement additionType;
        void OnAdLoaded(const std::string& adUnitId, const AdInfo& info);
        void OnAdLoadFailed(const std::string& adUnitId, const AdErrorInfo& error);
        void OnAdClicked(const std::string& adUnitId, const AdInfo& info);
        void OnAdRevenuePaid(const std::string& adUnitId, const AdInfo& info);

    private:
        bool IsMine(const std::string& adUnitId) const;
    };

    void ShowAppOpen(AdPlacement placement) override;
    void RequestInterstitial(AdPlacement placement) override;
    void ShowBanner(AdPlacement placement) override;
    void ShowRewarded(AdPlacement placement, AdAction onReward) override;
    void ShowInterstitial(AdPlacement placement, AdAction onClose) override;
    void HideBanner(AdPlacement placement) override;
    bool IsAppOpenReady(AdPlacement placement) override;
    void InitNetwork() override;
    void RequestRewarded(AdPlacement placement) override;
    bool IsInterstitialReady(AdPlacement placement) override;
    bool IsBannerReady(AdPlacement placement) override;
    void RequestBanner(AdPlacement placement) override;
    bool IsRewardedReady(AdPlacement placement) override;

    // The unit id of this network for the format and placement on the running platform, or
    // "" (logged) when the unit table lacks it.
    std::string GetAdUnitId(AdType format, AdPlacement placement) const;
    void LoadInterstitial(AdPlacement placement);
    void LoadRewarded(AdPlacement placement);
    void InitAppOpenAd(AdPlacement placement);
    void InitRewardedAd(AdPlacement placement);
    void InitInterstitialAd(AdPlacement placement);
    void InitBannerAd(AdPlacement placement);
    void OnSdkInitialized(const SdkConfiguration& configuration);
    // Shared by every interstitial unit.
    void OnInterstitialDisplayed(const std::string& adUnitId, const AdInfo& info);
    // The adaptive banner height for the full screen width, in screen pixels.
    float GetBannerHeightPixels() const;

    // Seconds to wait before the next load after that many consecutive failures:
    // 2^min(6, failures).
    static float RetryDelay(int failures);

    // The SDK this bridge drives.
    AdMediationSdk& sdk() { return mediationSdk; }

private:
    const ModelConfigGameServer& Switches() const;
    double InterDelay() const;
    void MarkLeaveForAds() const;
    void MarkAdsShowOverlay() const;
    // Runs the action after that many game seconds, unless the bridge is gone by then.
    void Delay(float seconds, AdAction action);
    // The revenue reports of one paid impression: the analytics event, then attribution.
    static void ReportRevenue(const AdInfo& info);

    const AdsLinks* links;
    AdMediationSdk mediationSdk;
    std::vector<std::unique_ptr<RewardedCallbacks>> rewardedHandlers;
    std::vector<std::unique_ptr<InterstitialCallbacks>> interstitialHandlers;
    std::vector<std::unique_ptr<AppOpenCallbacks>> appOpenHandlers;
    std::vector<std::unique_ptr<BannerCallbacks>> bannerHandlers;
    bool interstitialDisplayedSubscribed = false;
    std::shared_ptr<char> alive = std::make_shared<char>(0);
};

}  // namespace Tumblewick
