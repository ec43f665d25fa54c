#pragma once
// The analytics calls under the names the interface and the advertising bridge use; each
// forwards to AnalyticsMgr.
#include <string_view>
#include "game/services/AnalyticsMgr.h"

namespace Tumblewick {

class TrackingUtils {
public:
    static void LogEvent(std::string_view eventName) { AnalyticsMgr::LogEvent(eventName); }
    static void LogEventParams(std::string_view eventName, const AnalyticsTextParams& parameters) {
        AnalyticsMgr::LogEventParams(eventName, parameters);
    }
    // The impression event of the analytics service.
    static void TrackAdRevenueAnalytics(const engine::AdImpression& impression) {
        AnalyticsMgr::LogAdImpression(impression);
    }
    // The ad revenue record of the attribution service.
    static void TrackAdRevenueAttribution(const engine::AdImpression& impression) {
        AnalyticsMgr::TrackAdRevenue(impression);
    }
};

}  // namespace Tumblewick
