/*
 * Routes each advertisement request to the wrapper of the network it names, then picks the
 * wrapper's method by format. The wrappers are made in the constructor, so a lookup works from
 * then on. An id without a wrapper ends the request with an error line: nothing is shown and
 * readiness reads as false.
 */
#include "game/services/AdsMgr.h"
#include "engine/core/Log.h"
#include "game/services/AdMediationBridge.h"
#include "game/services/AdmobNetworkStub.h"

namespace Tumblewick {

AdsMgr::AdsMgr(GameMgr* owner) : gameMgr(owner) {
    dictAdsNetwork.emplace(AdNetworkId::Admob, std::make_unique<AdmobNetworkStub>());
    // The bridge gets the address of links, not a copy, so it can see links that are filled in
    // after this constructor has run.
    dictAdsNetwork.emplace(AdNetworkId::Mediation, std::make_unique<AdMediationBridge>(&links));
}

AdsNetworkBase* AdsMgr::NetworkOf(AdNetworkId network) {
    auto it = dictAdsNetwork.find(network);
    if (it != dictAdsNetwork.end() && it->second) return it->second.get();
    engine::Log::Error("Ads: no ad network " + engine::ToString(network));
    return nullptr;
}

void AdsMgr::InitNetwork(AdNetworkId network) {
    if (AdsNetworkBase* n = NetworkOf(network)) n->InitNetwork();
}

bool AdsMgr::IsAdReady(AdNetworkId network, AdType type, AdPlacement placement) {
    // The format is tested before the network is looked up, so an unknown format returns false
    // without the error line NetworkOf would write.
    switch (type) {
        case AdType::Banner:
        case AdType::Interstitial:
        case AdType::RewardVideo:
        case AdType::OpenApp: break;
        default: return false;
    }
    AdsNetworkBase* n = NetworkOf(network);
    if (!n) return false;
    switch (type) {
        case AdType::Banner: return n->IsBannerReady(placement);
        case AdType::Interstitial: return n->IsInterstitialReady(placement);
        case AdType::RewardVideo: return n->IsRewardedReady(placement);
        case AdType::OpenApp: return n->IsAppOpenReady(placement);
    }
    // The four formats have all returned above; this only gives the function a result on every
    // path.
    return false;
}

void AdsMgr::ShowAd(AdNetworkId network, AdType type, AdPlacement placement, AdAction onReward, AdAction onClose) {
    switch (type) {
        case AdType::Banner:
        case AdType::Interstitial:
        case AdType::RewardVideo:
        case AdType::OpenApp: break;
        default: return;
    }
    AdsNetworkBase* n = NetworkOf(network);
    if (!n) return;
    // Each action is moved into the one call that takes it. An onClose passed with a rewarded
    // video, for example, is dropped without running.
    switch (type) {
        case AdType::Banner: n->ShowBanner(placement); break;
        case AdType::Interstitial: n->ShowInterstitial(placement, std::move(onClose)); break;
        case AdType::RewardVideo: n->ShowRewarded(placement, std::move(onReward)); break;
        case AdType::OpenApp: n->ShowAppOpen(placement); break;
    }
}

void AdsMgr::RefreshBanner(AdNetworkId, AdPlacement) {}

}  // namespace Tumblewick
