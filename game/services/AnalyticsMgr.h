#pragma once
// Usage events to the analytics service, and advertising revenue to both the analytics and
// the install-attribution service. Everything is fire-and-forget: nothing is read back and no
// failure reaches the game.
//
//   AnalyticsMgr::LogEventParams("click_item", {{"item", "Pistol"}});
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "engine/services/AdNetwork.h"

namespace Tumblewick {

using AnalyticsTextParams = std::vector<std::pair<std::string, std::string>>;

class AnalyticsMgr {
public:
    // The event without parameters.
    static void LogEvent(std::string_view eventName);
    // The event with one text parameter per pair, in order (none for an empty list).
    static void LogEventParams(std::string_view eventName, const AnalyticsTextParams& parameters);
    // The event with the map's parameters, through the engine's own analytics channel.
    static void LogCustomEvent(std::string_view eventName, const std::map<std::string, std::string>& parameters);

    // One paid impression's revenue as an ad revenue record of the attribution service.
    static void TrackAdRevenue(const engine::AdImpression& impression);
    // One paid impression as the analytics impression event.
    static void LogAdImpression(const engine::AdImpression& impression);

    // Fixed texts of the revenue reports.
    static constexpr const char* kMediationPlatform = "mediation";
    static constexpr const char* kRevenueCurrency = "USD";
    static constexpr const char* kAdImpressionEvent = "ad_impression";
    static constexpr const char* kAdRevenueRecord = "ad_revenue";
};

}  // namespace Tumblewick
