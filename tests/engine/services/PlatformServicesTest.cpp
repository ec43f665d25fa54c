/*
 * Checks the platform queries, the service settings and the local notifications against real files
 * in a temporary data folder. A test may first write services.json or notifications.json there;
 * Boot then starts the engine, which reads them, and the test asks the static service classes and
 * the log for the result. What outlives a restart differs: scheduled notifications are read back
 * from their file, while a reachability change made at run time gives way to the setting again.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "ServicesFixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

using PlatformServicesTest = ServicesTest;

TEST_F(PlatformServicesTest, ThePlatformIsAndroid) {
    Boot();
    EXPECT_STREQ(PlatformServices::PlatformName(), "Android");
    EXPECT_TRUE(PlatformServices::IsAndroid());
    EXPECT_FALSE(PlatformServices::IsIPhone());
}

TEST_F(PlatformServicesTest, TheSettingsFileGivesTheKeysAndTheDataFolderOverridesThem) {
    // The override is merged key by key, even within one ad format: the banner takes its fill from
    // here and keeps its built-in unit id. The number given as analytics key has the wrong type
    // and is passed over on its own, without spoiling the rest.
    Boot(R"({"storePage": "https://example.test/store", "ads": {"banner": {"fill": true}}, "analytics": {"key": 5}})");
    const ServiceSettings& s = ServiceSettings::Current();
    EXPECT_EQ(s.storePageUrl, "https://example.test/store");
    EXPECT_TRUE(s.Ad(AdFormat::Banner).fill);
    EXPECT_EQ(s.Ad(AdFormat::Banner).unitId, "tumblewick-android-banner");
    EXPECT_TRUE(s.Ad(AdFormat::Rewarded).fill);
    EXPECT_FLOAT_EQ(s.Ad(AdFormat::Rewarded).loadDelay, 1.0f);
    EXPECT_FALSE(s.Ad(AdFormat::Interstitial).fill);
    EXPECT_FALSE(s.Ad(AdFormat::AppOpen).fill);
    EXPECT_EQ(s.analyticsKey, "tumblewick-android-analytics-key") << "a wrong type keeps the built-in value";
    EXPECT_FALSE(s.attributionKey.empty());
    EXPECT_FALSE(s.adsAppKey.empty());
    EXPECT_FALSE(s.openUrls);
    EXPECT_TRUE(s.networkReachable);
    EXPECT_FLOAT_EQ(s.adShowSeconds, 5.0f);
}

TEST_F(PlatformServicesTest, ACorruptOverrideIsLoggedAndIgnored) {
    // Cut-off JSON that would turn openUrls on if any of it were used, so the false below shows
    // that the whole file was dropped.
    services_test::WriteFile(DataPath("services.json"), R"({"openUrls": true,)");
    // Capturing starts before Boot because the message is logged while the settings are read.
    LogCapture log;
    Boot();
    EXPECT_FALSE(ServiceSettings::Current().openUrls);
    EXPECT_TRUE(log.Contains("services.json"));
}

TEST_F(PlatformServicesTest, StorePageAndLinksAreOnlyLoggedByDefault) {
    Boot();
    LogCapture log;
    // The result is true although no page opens: with openUrls off, logging the address counts as
    // handling the request.
    EXPECT_TRUE(PlatformServices::OpenStorePage());
    EXPECT_TRUE(log.Contains(ServiceSettings::Current().storePageUrl));
    EXPECT_TRUE(log.Contains("logged only"));
    EXPECT_TRUE(PlatformServices::OpenUrl("https://example.test/privacy"));
    EXPECT_TRUE(log.Contains("https://example.test/privacy"));
    // Refused whatever the settings: an empty address, and one with a line break inside.
    EXPECT_FALSE(PlatformServices::OpenUrl(""));
    EXPECT_FALSE(PlatformServices::OpenUrl("https://example.test/\nx"));
}

TEST_F(PlatformServicesTest, OnlyWebAddressesWouldReachTheBrowser) {
    // With openUrls on, a link gets past the log-only stage and its scheme matters.
    Boot(R"({"openUrls": true, "storePage": ""})");
    LogCapture log;
    EXPECT_FALSE(PlatformServices::OpenStorePage()) << "no address configured";
    // The result is true here too, so the log line is what tells a turned-away scheme from an
    // opened page.
    EXPECT_TRUE(PlatformServices::OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("only http and https"));
}

TEST_F(PlatformServicesTest, ReachabilityComesFromTheSettingsAndChangesAtRunTime) {
    Boot(R"({"networkReachable": false})");
    EXPECT_FALSE(PlatformServices::IsNetworkReachable());
    std::vector<std::string> failures;
    auto t = AdNetwork::loadFailed().Add([&](AdFormat, const std::string& why) { failures.push_back(why); });
    AdNetwork::Load(AdFormat::Rewarded);
    h().RunSeconds(1);
    // Exactly one failure, so the load is neither retried nor reported twice during the second
    // that runs.
    EXPECT_EQ(failures, std::vector<std::string>{"No network connection"});
    EXPECT_FALSE(AdNetwork::IsReady(AdFormat::Rewarded));

    PlatformServices::SetNetworkReachable(true);
    EXPECT_TRUE(PlatformServices::IsNetworkReachable());
    AdNetwork::Load(AdFormat::Rewarded);
    // Rewarded ads fill by default after 1 s, so one second of frames is just enough for the load
    // to finish.
    h().RunSeconds(1);
    EXPECT_TRUE(AdNetwork::IsReady(AdFormat::Rewarded));
    AdNetwork::loadFailed().Remove(t);

    ASSERT_TRUE(h().Restart());
    EXPECT_FALSE(PlatformServices::IsNetworkReachable()) << "each run starts from the setting";
}

class NotificationsTest : public ServicesTest {
protected:
    // Parses the file anew on each call, so checks see what is on disk and not what the service
    // holds in memory. A missing or broken file makes the parse throw and fails the test.
    nlohmann::json Record() { return nlohmann::json::parse(services_test::ReadFile(LocalNotifications::FilePath())); }
};

TEST_F(NotificationsTest, ScheduleAndCancelAreRecordedAndSurviveARestart) {
    Boot();
    LogCapture log;
    // Ids are positive, which leaves 0 free as the answer for a refused request.
    int a = LocalNotifications::Schedule("Come back!", "Your ragdoll misses you", 3600, "reminders");
    int b = LocalNotifications::Schedule("Daily gift", "Open the game", 86400);
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(log.Contains("Come back!"));
    EXPECT_EQ(LocalNotifications::FilePath(), DataPath("notifications.json"));
    // Read while the engine still runs: the record is written by each call, not at shutdown.
    auto rec = Record();
    ASSERT_EQ(rec["scheduled"].size(), 2u);
    EXPECT_EQ(rec["scheduled"][0]["title"], "Come back!");
    EXPECT_EQ(rec["scheduled"][0]["channel"], "reminders");
    EXPECT_TRUE(LocalNotifications::Cancel(a));
    // The second cancel finds nothing and says so.
    EXPECT_FALSE(LocalNotifications::Cancel(a));
    EXPECT_EQ(Record()["scheduled"].size(), 1u);

    ASSERT_TRUE(h().Restart());
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].id, b);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "Daily gift");
    int c = LocalNotifications::Schedule("Later", "", 10);
    EXPECT_GT(c, b) << "ids are not reused after a restart";
    LocalNotifications::CancelAll();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Record()["scheduled"].empty());
}

TEST_F(NotificationsTest, BadDelaysAreRefusedAndPastEntriesDroppedAtBoot) {
    Boot();
    // None of these gives a usable time in the future; 0 means nothing was scheduled.
    for (double bad : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        EXPECT_EQ(LocalNotifications::Schedule("x", "y", bad), 0);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    // Ends the first run before its file is replaced by hand, so that the next Boot reads exactly
    // the text below.
    harness.reset();

    // Id 2 was due long ago and id 3 lies far in the future, so only "soon" may survive loading.
    services_test::WriteFile(DataPath("notifications.json"),
                             R"({"nextId": 4, "scheduled": [{"id": 2, "title": "old", "fireAtUnix": 1000},
                                 {"id": 3, "title": "soon", "fireAtUnix": 99999999999}]})");
    Boot();
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 1u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].title, "soon");
    // The expired entry is gone from the file as well, not just from the list in memory.
    EXPECT_EQ(Record()["scheduled"].size(), 1u);
}

TEST_F(NotificationsTest, ACorruptRecordIsSetAsideNotLost) {
    const std::string corrupt = R"({"scheduled": [ {"id": 1,)";
    services_test::WriteFile(DataPath("notifications.json"), corrupt);
    LogCapture log;
    Boot();
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(log.Contains("notifications.json"));
    // The unreadable text is kept byte for byte under a new name, which frees the original name
    // for the fresh record written next.
    EXPECT_EQ(services_test::ReadFile(DataPath("notifications.json.corrupt-1")), corrupt);
    LocalNotifications::Schedule("fresh", "", 60);
    EXPECT_EQ(Record()["scheduled"].size(), 1u);
}

}  // namespace
