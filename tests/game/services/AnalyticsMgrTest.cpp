// Analytics events and ad revenue as the engine's stand-in records them (one JSON line each
// in the data folder's analytics file).
#include <gtest/gtest.h>
#include <fstream>
#include <string>
#include <vector>
#include "game/services/AnalyticsMgr.h"
#include "game/core/utils/TrackingUtils.h"
#include "engine/serial/JsonValue.h"
#include "engine/services/Analytics.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Logs events and ad revenue through AnalyticsMgr and TrackingUtils, then reads the analytics file
// back and compares what was written. Each parsed line becomes one of these records, in file
// order, so a test can match its calls to records by index. The channel in source separates
// analytics events from attribution records, which share the same file. Parameters stay as JSON,
// so tests can check their order and type as well as their text.
struct Line {
    std::string source, event;
    engine::JsonValue params;
};

// Reads the whole file from the start on each call, so the result holds everything logged so far
// and not just what is new. Text that does not parse is skipped; a parsed line is expected to have
// all three members.
std::vector<Line> Lines() {
    std::vector<Line> out;
    std::ifstream in(engine::Analytics::FilePath());
    for (std::string text; std::getline(in, text);) {
        auto doc = engine::JsonValue::Parse(text);
        if (!doc) continue;
        out.push_back({doc->Find("source")->Text(), doc->Find("event")->Text(), *doc->Find("params")});
    }
    return out;
}

class AnalyticsMgrTest : public ::testing::Test {
protected:
    engine::test::Harness harness{engine::test::HarnessOptions{.renderer = "null", .audio = false}};
};

// Fixed values, so the revenue test can compare each field with the text it was written as.
engine::AdImpression Impression() {
    engine::AdImpression imp;
    imp.format = engine::AdFormat::Interstitial;
    imp.unitId = "unit-7";
    imp.placement = "General";
    imp.network = "Simulated";
    imp.revenue = 0.006;
    return imp;
}

TEST_F(AnalyticsMgrTest, EventsCarryTheirParametersInOrder) {
    AnalyticsMgr::LogEvent("open_home");
    AnalyticsMgr::LogEventParams("click_tab", {});
    AnalyticsMgr::LogEventParams("click_item", {{"item", "Pistol"}, {"category", "FireArm"}, {"new", "True"}});
    // Goes through the other entry point, which must end in the same channel and form as the
    // direct calls.
    TrackingUtils::LogEventParams("click_action", {{"action", "Freeze"}});
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const Line& l : lines) EXPECT_EQ(l.source, "analytics");
    EXPECT_EQ(lines[0].event, "open_home");
    EXPECT_EQ(lines[0].params.size(), 0u);
    EXPECT_EQ(lines[1].event, "click_tab");
    EXPECT_EQ(lines[1].params.size(), 0u) << "an empty list logs the event with no parameters";
    // Keys() is compared as a vector, so a change of order fails as well as a missing name.
    EXPECT_EQ(lines[2].params.Keys(), (std::vector<std::string>{"item", "category", "new"}));
    EXPECT_EQ(lines[2].params.Find("item")->Text(), "Pistol");
    // The text "True" must stay a string and not turn into a JSON boolean.
    EXPECT_TRUE(lines[2].params.Find("new")->IsString());
    EXPECT_EQ(lines[3].event, "click_action");
}

TEST_F(AnalyticsMgrTest, ACustomEventTakesTheMapsParameters) {
    AnalyticsMgr::LogCustomEvent("mod_saved", {{"parts", "12"}, {"name", "Bob"}});
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].event, "mod_saved");
    // Looks parameters up by name because this test makes no demand on their order.
    EXPECT_EQ(lines[0].params.Find("name")->Text(), "Bob");
    EXPECT_EQ(lines[0].params.Find("parts")->Text(), "12");
}

TEST_F(AnalyticsMgrTest, OnePaidImpressionGivesOneEventAndOneAttributionRecord) {
    const engine::AdImpression imp = Impression();
    TrackingUtils::TrackAdRevenueAnalytics(imp);
    // The order of these two calls decides which record is lines[0] and which is lines[1].
    TrackingUtils::TrackAdRevenueAttribution(imp);
    std::vector<Line> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);

    const Line& event = lines[0];
    EXPECT_EQ(event.source, "analytics");
    EXPECT_EQ(event.event, AnalyticsMgr::kAdImpressionEvent);
    // The event's list has no placement; only the attribution record below carries it.
    EXPECT_EQ(event.params.Keys(),
              (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
    EXPECT_EQ(event.params.Find("ad_platform")->Text(), AnalyticsMgr::kMediationPlatform);
    EXPECT_EQ(event.params.Find("ad_source")->Text(), "Simulated");
    EXPECT_EQ(event.params.Find("ad_unit_name")->Text(), "unit-7");
    EXPECT_EQ(event.params.Find("ad_format")->Text(), "interstitial");
    // The revenue has to be a JSON number, not text, and still print as 0.006 without rounding
    // noise.
    ASSERT_TRUE(event.params.Find("value")->IsNumber());
    EXPECT_EQ(event.params.Find("value")->Text(), "0.006");
    EXPECT_EQ(event.params.Find("currency")->Text(), "USD");

    const Line& record = lines[1];
    EXPECT_EQ(record.source, "attribution");
    EXPECT_EQ(record.event, AnalyticsMgr::kAdRevenueRecord);
    // The attribution record names the same facts differently: source for ad_platform, revenue for
    // value, network for ad_source and adUnit for ad_unit_name.
    EXPECT_EQ(record.params.Find("source")->Text(), AnalyticsMgr::kMediationPlatform);
    EXPECT_EQ(record.params.Find("revenue")->Text(), "0.006");
    EXPECT_EQ(record.params.Find("currency")->Text(), "USD");
    EXPECT_EQ(record.params.Find("network")->Text(), "Simulated");
    EXPECT_EQ(record.params.Find("adUnit")->Text(), "unit-7");
    EXPECT_EQ(record.params.Find("placement")->Text(), "General");
}

}  // namespace
