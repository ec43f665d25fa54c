#pragma once
// The ad unit identifiers: for each phone platform one table from (network, format,
// placement) to the unit id that the advertising flow loads and shows.
//
// The ids belong to the advertising account and live in the services settings file
// (resources/Settings/services.json, then the data folder's services.json over it):
// - the mediation network's Android units are the ad network's own "ads.<format>.unitId",
//   so what the flow asks for is what the network reports back in its events;
// - every other unit is in the "adUnits" section:
//     "adUnits": {"android": {"admob": {"banner": "...", "interstitial": "...", "rewarded": "..."}},
//                 "ios": {"mediation": {... four formats ...}, "admob": {... three formats ...}}}
//   with the format keys "banner", "interstitial", "rewarded" and "appOpen".
// Every entry has the placement General. The tables are built on first use and never change.
#include <map>
#include <string>
#include <tuple>
#include "game/services/AdNetworkId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdType.h"
#include "engine/services/AdFormat.h"

namespace Tumblewick {

using AdUnitKey = std::tuple<AdNetworkId, AdType, AdPlacement>;
using AdUnitTable = std::map<AdUnitKey, std::string>;

class AdsConfig {
public:
    static const AdUnitTable& AdsKeyAndroid();
    static const AdUnitTable& AdsKeyIOS();
    // The table of the platform the game runs on.
    static const AdUnitTable& AdsKeyCurrentPlatform();

    // The unit id of a triple, or "" with an error line when the table lacks it.
    static std::string Find(const AdUnitTable& table, AdNetworkId network, AdType type, AdPlacement placement);

    // The ad network's format for an ad type (RewardVideo is the network's Rewarded, OpenApp
    // its AppOpen).
    static engine::AdFormat FormatOf(AdType type);

    // Name of the settings section that holds the units.
    static constexpr const char* kSettingsSection = "adUnits";
};

}  // namespace Tumblewick
