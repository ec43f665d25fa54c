/*
 * Turns the game's text pairs and paid advertisement impressions into calls on the engine's
 * analytics service. Usage events and the impression event go out through LogEvent, while the
 * attribution record goes through TrackEvent. The two revenue reports are independent: neither
 * calls the other, so a caller that wants both must make both calls for the impression. No state
 * is kept between calls.
 */
#include "game/services/AnalyticsMgr.h"
#include "engine/core/Log.h"
#include "engine/serial/Number.h"
#include "engine/services/Analytics.h"

namespace Tumblewick {

void AnalyticsMgr::LogEvent(std::string_view eventName) { engine::Analytics::LogEvent(eventName); }

void AnalyticsMgr::LogEventParams(std::string_view eventName, const AnalyticsTextParams& parameters) {
    engine::AnalyticsParams params;
    params.reserve(parameters.size());
    // The pairs are copied in the caller's order, and a name given twice is passed on twice.
    for (const auto& [name, value] : parameters) params.emplace_back(name, value);
    engine::Analytics::LogEvent(eventName, params);
}

void AnalyticsMgr::LogCustomEvent(std::string_view eventName, const std::map<std::string, std::string>& parameters) {
    engine::AnalyticsParams params;
    params.reserve(parameters.size());
    // A map iterates in key order, so parameters go out sorted by name whatever order they were
    // inserted in, and no name can occur twice.
    for (const auto& [name, value] : parameters) params.emplace_back(name, value);
    engine::Analytics::LogEvent(eventName, params);
}

void AnalyticsMgr::TrackAdRevenue(const engine::AdImpression& impression) {
    // The revenue is sent as the impression holds it and labelled with the fixed currency; nothing
    // is converted here. It stays a number in the record and is formatted as text only for the log
    // line.
    engine::Analytics::TrackEvent(kAdRevenueRecord, {{"source", kMediationPlatform},
                                                     {"revenue", impression.revenue},
                                                     {"currency", kRevenueCurrency},
                                                     {"network", impression.network},
                                                     {"adUnit", impression.unitId},
                                                     {"placement", impression.placement}});
    engine::Log::Info("Ad revenue sent to attribution: " + engine::FormatDouble(impression.revenue) + " " +
                      kRevenueCurrency + " from " + impression.network);
}

void AnalyticsMgr::LogAdImpression(const engine::AdImpression& impression) {
    // The format is sent as its key text, and the same amount and currency label are used as in
    // the attribution record, under different parameter names.
    engine::Analytics::LogEvent(kAdImpressionEvent, {{"ad_platform", kMediationPlatform},
                                                     {"ad_source", impression.network},
                                                     {"ad_unit_name", impression.unitId},
                                                     {"ad_format", engine::AdFormatKey(impression.format)},
                                                     {"value", impression.revenue},
                                                     {"currency", kRevenueCurrency}});
    engine::Log::Info("Ad impression logged: " + engine::AdFormatKey(impression.format) + " " + impression.unitId);
}

}  // namespace Tumblewick
