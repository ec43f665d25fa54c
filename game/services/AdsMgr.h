#pragma once
// The one entry point through which the game asks for advertisements. It owns one wrapper per
// ad network and forwards each request, by format, to the network it names; the network
// decides whether anything is shown (switches, the interval between interstitials, whether an
// ad has loaded).
//
//   adsMgr->InitNetwork(AdNetworkId::Mediation);                 // once the network is reachable
//   adsMgr->ShowAd(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General, [] { unlock(); });
#include <map>
#include <memory>
#include "game/services/AdNetworkId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdType.h"
#include "game/services/AdsLinks.h"
#include "game/services/AdsNetworkBase.h"
#include "game/core/startup/BuildOrder.h"

namespace Tumblewick {

class GameMgr;

class AdsMgr : public BuildOrder {
public:
    explicit AdsMgr(GameMgr* gameMgr);
    AdsMgr(const AdsMgr&) = delete;
    AdsMgr& operator=(const AdsMgr&) = delete;

    GameMgr* gameMgr = nullptr;
    // One wrapper per network, made at construction and never changed: Admob (inert) and
    // Mediation (the working bridge).
    std::map<AdNetworkId, std::unique_ptr<AdsNetworkBase>> dictAdsNetwork;
    // What the networks reach outside the advertising flow; GameMgr fills it in.
    AdsLinks links;

    // Starts the network's advertising service.
    void InitNetwork(AdNetworkId network);
    // Whether the network has an advertisement of that format loaded for the placement. False
    // for a format value outside the four.
    bool IsAdReady(AdNetworkId network, AdType type, AdPlacement placement);
    // Asks the network to show an advertisement of that format. onReward is used only by a
    // rewarded video (it runs when the reward is earned), onClose only by an interstitial (it
    // runs when the ad closes); either may be empty.
    void ShowAd(AdNetworkId network, AdType type, AdPlacement placement, AdAction onReward = {}, AdAction onClose = {});
    // Does nothing.
    void RefreshBanner(AdNetworkId network, AdPlacement placement);

private:
    // The network's wrapper, or null with an error line for an id that has none.
    AdsNetworkBase* NetworkOf(AdNetworkId network);
};

}  // namespace Tumblewick
