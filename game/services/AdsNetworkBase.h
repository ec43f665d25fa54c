#pragma once
// One advertising network as the advertising manager sees it. The base does nothing: it shows
// nothing, reports nothing ready, and only keeps the reward and close actions it is given.
#include <functional>
#include "game/services/AdNetworkId.h"
#include "game/services/AdPlacement.h"

namespace Tumblewick {

using AdAction = std::function<void()>;

class AdsNetworkBase {
public:
    AdsNetworkBase() = default;
    virtual ~AdsNetworkBase() = default;
    AdsNetworkBase(const AdsNetworkBase&) = delete;
    AdsNetworkBase& operator=(const AdsNetworkBase&) = delete;

    // The reward action of the latest rewarded request that passed the format's switch.
    AdAction callbackRewardvideoDone;
    // The close action of the latest interstitial request that passed the switch and the
    // interval test. Neither action is cleared after it runs.
    AdAction callbackInterstitialClose;
    AdNetworkId adsNetwork = AdNetworkId::Admob;

    virtual void ShowAppOpen(AdPlacement placement);
    virtual void RequestInterstitial(AdPlacement placement);
    virtual void ShowBanner(AdPlacement placement);
    // Keeps the action in callbackRewardvideoDone.
    virtual void ShowRewarded(AdPlacement placement, AdAction onReward);
    // Keeps the action in callbackInterstitialClose.
    virtual void ShowInterstitial(AdPlacement placement, AdAction onClose);
    virtual void HideBanner(AdPlacement placement);
    virtual bool IsAppOpenReady(AdPlacement placement);
    virtual void InitNetwork();
    virtual void RequestRewarded(AdPlacement placement);
    virtual bool IsInterstitialReady(AdPlacement placement);
    virtual bool IsBannerReady(AdPlacement placement);
    virtual void RequestBanner(AdPlacement placement);
    virtual bool IsRewardedReady(AdPlacement placement);

    // Runs a stored action; one that throws is logged and goes no further.
    static void RunAction(const AdAction& action, const char* what);
};

}  // namespace Tumblewick
