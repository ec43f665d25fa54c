#pragma once
// Analytics and install attribution, kept locally: every event is one JSON line appended to
// "analytics.jsonl" in the data folder and echoed to the log. Lines are written whole, and
// a line left unfinished by an earlier crash is closed off first, so earlier lines always
// read back.
//
//   Analytics::LogEvent("level_start", {{"level", 3}, {"mode", "sandbox"}, {"time", 1.5f}});
//
// One line:
//   {"utc":"2024-05-01T10:00:00Z","time":12.34,"frame":617,"source":"analytics",
//    "event":"level_start","params":{"level":3,"mode":"sandbox","time":1.5}}
// Attribution events carry "source":"attribution". Parameters keep their order; a repeated
// name keeps its first place and takes the last value.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AdImpression;

struct AnalyticsParam {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    AnalyticsParam(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParam(std::string n, std::string_view v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParam(std::string n, const char* v) : name(std::move(n)), value(std::string(v ? v : "")) {}
    template <std::integral I>
    AnalyticsParam(std::string n, I v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    // A float is kept as its shortest text (0.1f is written 0.1, not 0.10000000149011612).
    AnalyticsParam(std::string n, float v);
    AnalyticsParam(std::string n, double v) : name(std::move(n)), value(v) {}
};

using AnalyticsParams = std::vector<AnalyticsParam>;

class Analytics {
public:
    // Records an analytics event. An empty name is refused with a log line.
    static void LogEvent(std::string_view name, const AnalyticsParams& params = {});
    // Records one ad impression's revenue as the event "ad_revenue".
    static void LogAdRevenue(const AdImpression& impression);
    // Install attribution: the same records with "source":"attribution".
    static void TrackEvent(std::string_view name, const AnalyticsParams& params = {});
    static void TrackAdRevenue(const AdImpression& impression);

    // Full path of the record file.
    static std::string FilePath();

    // Engine side: the folder the record file goes in.
    static void Reset(const std::string& dataDir);

    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace engine
