/*
 * Checks the event log that analytics keeps as one JSON object per line. Tests log events through
 * the public calls, then read the file back from Analytics::FilePath() and parse it, so they judge
 * what reached the disk. The parser type is ordered_json, because the order of keys is part of
 * what is checked and the plain json type would sort them. Further tests cover a file left half
 * written, values JSON cannot hold, and a path that cannot be written.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "ServicesFixture.h"

using namespace engine;
using services_test::ServicesTest;
using Json = nlohmann::ordered_json;

namespace {

class AnalyticsTest : public ServicesTest {
protected:
    std::vector<Json> Records() {
        std::vector<Json> out;
        for (const std::string& line : services_test::ReadLines(Analytics::FilePath())) {
            // With exceptions turned off, a bad line yields a discarded value instead of a throw,
            // so the check below can name the line.
            Json j = Json::parse(line, nullptr, false);
            EXPECT_FALSE(j.is_discarded()) << "not JSON: " << line;
            out.push_back(j);
        }
        return out;
    }
    // Gives the keys in file order, so comparing the result checks both which keys exist and their
    // sequence.
    static std::vector<std::string> Keys(const Json& object) {
        std::vector<std::string> keys;
        for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
        return keys;
    }
};

TEST_F(AnalyticsTest, EventsAreJsonLinesInOrderWithTheirParametersInOrder) {
    Boot();
    LogCapture log;
    // Each parameter probes one type: 1 << 40 does not fit 32 bits, 0.1f must not become
    // 0.10000000149, and true is stored as 1. "zeta" comes first so that alphabetical sorting
    // would be noticed.
    Analytics::LogEvent("level_start", {{"zeta", "sandbox"}, {"level", 3}, {"speed", 0.1f}, {"ratio", 2.5}, {"big", int64_t{1} << 40}, {"on", true}});
    Analytics::LogEvent("no_params");
    Analytics::TrackEvent("install", {{"campaign", std::string("organic")}});
    AdImpression imp;
    imp.format = AdFormat::Rewarded;
    imp.unitId = "unit-r";
    imp.placement = "unlock";
    imp.revenue = 0.012;
    // The same impression goes through both calls, giving two ad_revenue records that differ in
    // source: analytics, then attribution.
    Analytics::LogAdRevenue(imp);
    Analytics::TrackAdRevenue(imp);
    // Frames pass here so that the last record carries a higher frame number than the first.
    h().RunFrames(3);
    Analytics::LogEvent("later", {{"quote\"and\\slash\nline", "tab\there"}});

    EXPECT_EQ(Analytics::FilePath(), DataPath("analytics.jsonl"));
    auto r = Records();
    ASSERT_EQ(r.size(), 6u);
    std::vector<std::string> events, sources;
    for (auto& j : r) {
        events.push_back(j["event"]);
        sources.push_back(j["source"]);
        EXPECT_EQ(Keys(j), (std::vector<std::string>{"utc", "time", "frame", "source", "event", "params"}));
    }
    EXPECT_EQ(events, (std::vector<std::string>{"level_start", "no_params", "install", "ad_revenue", "ad_revenue", "later"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"analytics", "analytics", "attribution", "analytics", "attribution", "analytics"}));

    const Json& p = r[0]["params"];
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"zeta", "level", "speed", "ratio", "big", "on"}));
    EXPECT_EQ(p["zeta"], "sandbox");
    EXPECT_EQ(p["level"], 3);
    EXPECT_TRUE(p["level"].is_number_integer());
    EXPECT_DOUBLE_EQ(p["speed"].get<double>(), 0.1) << "a float keeps its short form";
    EXPECT_DOUBLE_EQ(p["ratio"].get<double>(), 2.5);
    EXPECT_EQ(p["big"].get<int64_t>(), int64_t{1} << 40);
    EXPECT_EQ(p["on"], 1);
    // An event without parameters still gets a params object, so readers need not handle a missing
    // key.
    EXPECT_TRUE(r[1]["params"].is_object() && r[1]["params"].empty());

    const Json& rev = r[3]["params"];
    EXPECT_EQ(rev["format"], "rewarded");
    EXPECT_EQ(rev["unitId"], "unit-r");
    EXPECT_EQ(rev["placement"], "unlock");
    EXPECT_EQ(rev["currency"], "USD");
    EXPECT_DOUBLE_EQ(rev["revenue"].get<double>(), 0.012);

    EXPECT_EQ(r[5]["params"]["quote\"and\\slash\nline"], "tab\there");
    EXPECT_GT(r[5]["frame"].get<long>(), r[0]["frame"].get<long>());
    EXPECT_TRUE(log.Contains("level_start")) << "events are echoed to the log";
    EXPECT_TRUE(log.Contains("install"));
}

TEST_F(AnalyticsTest, AnUnfinishedLineFromAnEarlierRunIsKeptAndClosedOff) {
    // The second line stops in the middle and has no newline, as after a run that was cut off.
    const std::string earlier = R"({"source":"analytics","event":"old"})" "\n" R"({"source":"analytics","ev)";
    services_test::WriteFile(DataPath("analytics.jsonl"), earlier);
    Boot();
    Analytics::LogEvent("new_run", {{"n", 1}});
    Analytics::LogEvent("second", {{"n", 2}});
    auto lines = services_test::ReadLines(Analytics::FilePath());
    // Two old lines and two new ones: the broken line is ended once, before the first new event.
    // Without that, new_run would be glued to the fragment and be unreadable; a break before every
    // event would leave blank lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"source":"analytics","event":"old"})");
    EXPECT_EQ(lines[1], R"({"source":"analytics","ev)");
    EXPECT_EQ(Json::parse(lines[2])["event"], "new_run");
    EXPECT_EQ(Json::parse(lines[3])["event"], "second");
}

TEST_F(AnalyticsTest, BadEventsAreRefusedOrMendedWithALogLine) {
    Boot();
    LogCapture log;
    Analytics::LogEvent("");
    Analytics::LogEvent("  ");
    // Refused names, empty or only blanks, must not even create the file.
    EXPECT_FALSE(std::filesystem::exists(Analytics::FilePath()));
    EXPECT_GE(log.Count(LogLevel::Warning), 2u);

    // JSON has no form for NaN or infinity, so both become null while the event itself is kept. Of
    // two parameters with the same name, the later value, 2, is the one read back.
    Analytics::LogEvent("odd", {{"nan", std::numeric_limits<double>::quiet_NaN()}, {"inf", std::numeric_limits<float>::infinity()},
                                {"same", 1}, {"same", 2}});
    auto lines = services_test::ReadLines(Analytics::FilePath());
    ASSERT_EQ(lines.size(), 1u);
    Json p = Json::parse(lines[0])["params"];
    EXPECT_TRUE(p["nan"].is_null());
    EXPECT_TRUE(p["inf"].is_null());
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"nan", "inf", "same"}));
    EXPECT_EQ(p["same"], 2);
    EXPECT_TRUE(log.Contains("nan"));
}

TEST_F(AnalyticsTest, AnUnwritableFileIsLoggedAndNothingThrows) {
    Boot();
    // A folder where the file should be makes every append fail.
    std::filesystem::create_directories(Analytics::FilePath());
    LogCapture log;
    EXPECT_NO_THROW(Analytics::LogEvent("lost", {{"n", 1}}));
    EXPECT_TRUE(log.Contains("cannot"));
}

}  // namespace
