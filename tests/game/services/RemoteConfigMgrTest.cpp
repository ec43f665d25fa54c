// Remote configuration on the engine's stand-in service: the built-in defaults, the typed
// read, and fetch and activate with a local file standing for the server.
#include <gtest/gtest.h>
#include <fstream>
#include <memory>
#include <string>
#include "game/services/RemoteConfigMgr.h"
#include "game/core/data/UnlockMode.h"
#include "engine/core/Log.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/RemoteConfig.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Reads settings through RemoteConfigMgr while a local JSON file plays the server. A test writes
// the file with Serve, starts a fetch, runs frames until the service has answered and then reads
// typed values. A read gives the served value if one is active and converts to the requested type,
// and otherwise the built-in default. The manager is built after the engine has booted, and tests
// that never fetch see the defaults alone.
class RemoteConfigMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::test::HarnessOptions options;
        options.renderer = "null";
        options.audio = false;
        harness = std::make_unique<engine::test::Harness>(options);
        ASSERT_TRUE(harness->booted());
        // Needs the booted engine, because the defaults are expected in the service as soon as the
        // manager exists.
        config = std::make_unique<RemoteConfigMgr>(nullptr);
    }
    // The file that stands for the server's values.
    void Serve(const std::string& json) { std::ofstream(engine::RemoteConfig::FilePath()) << json; }
    // Fetches and runs the frames the service needs to answer.
    void FetchAndWait() {
        // The fetch does not answer inside the call, so reading before the frames below have run
        // would still give the old values.
        config->Fetch();
        harness->RunFrames(2);
    }
    // Declared before config, so the manager is destroyed first, while the engine is still up.
    std::unique_ptr<engine::test::Harness> harness;
    std::unique_ptr<RemoteConfigMgr> config;
};

// Compared as one whole string, so the order of the names and the commas count too.
const char* kLockedItems =
    "PowerHammer,LightSaberRed,RocketLaucher,TeslaGun,DroneBomb,NavalTurret,ClusterBomb,YonduArrow,TankT90,OpticBlast,"
    "Beowulf";
const char* kNewItems =
    "Javelin,NuclearBomb,BlueCathodeLight,RedCathodeLight,ConveyorBelt,LittleHelicopter,Hwacha,WoodenFloor,WoodenStair,"
    "WoodChair";

TEST_F(RemoteConfigMgrTest, WithoutServedValuesReadsGiveTheBuiltInDefaults) {
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::UnlockDuration), -1.0);
    EXPECT_EQ(config->Get<float>(RemoteConfigKey::UnlockDuration), -1.0f);
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 60.0);
    // The same default is read as int and as int64_t, which shows that the type asked for decides
    // the conversion.
    EXPECT_EQ(config->Get<int>(RemoteConfigKey::RateLimit), 3);
    EXPECT_EQ(config->Get<int64_t>(RemoteConfigKey::RateLimit), 3);
    EXPECT_EQ(config->Get<float>(RemoteConfigKey::TotalTimeplayShowrate), 300.0f);
    EXPECT_EQ(config->Get<float>(RemoteConfigKey::TimeplayInSessionShowrate), 60.0f);
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::OffAdsMenuAction), -1.0);
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::ShowNewMenuAction), -1.0);
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::UnlockMode), "single");
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::HideItemAndroid), "");
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::HideItemIOS), "");
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::ItemLock), kLockedItems);
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::NewItem), kNewItems);
    EXPECT_EQ(config->GetValue<double>(RemoteConfigKey::InterDelay), 60.0);
    // The default text has to name a value of UnlockMode, or code that parses it would get no
    // mode.
    EXPECT_EQ(engine::ParseEnum<UnlockMode>(config->Get<std::string>(RemoteConfigKey::UnlockMode), true),
              UnlockMode::single);
}

TEST_F(RemoteConfigMgrTest, EveryDefaultIsRegisteredUnderItsKeyText) {
    // Map keys are unique, so equal sizes mean that each enum value has an entry. A new key
    // without a default fails here.
    ASSERT_EQ(RemoteConfigMgr::dictKeysFirebaseConfig.size(), engine::EnumValues<RemoteConfigKey>().size());
    for (const auto& [key, entry] : RemoteConfigMgr::dictKeysFirebaseConfig)
        EXPECT_TRUE(engine::RemoteConfig::HasKey(entry.key)) << entry.key;
    // For these two keys the text differs from the enum name: ItemLock is served as "LockItems"
    // and NewItem as "NewItems". Values served under the enum names would not be found, as the
    // last two checks show.
    EXPECT_EQ(RemoteConfigMgr::dictKeysFirebaseConfig.at(RemoteConfigKey::ItemLock).key, "LockItems");
    EXPECT_EQ(RemoteConfigMgr::dictKeysFirebaseConfig.at(RemoteConfigKey::NewItem).key, "NewItems");
    EXPECT_EQ(engine::RemoteConfig::GetString("LockItems"), kLockedItems);
    EXPECT_EQ(engine::RemoteConfig::GetString("NewItems"), kNewItems);
    EXPECT_FALSE(engine::RemoteConfig::HasKey("ItemLock"));
    EXPECT_FALSE(engine::RemoteConfig::HasKey("NewItem"));
}

TEST_F(RemoteConfigMgrTest, OtherValueTypesReadAsZero) {
    // The default of RateLimit is 3, yet bool, unsigned, short and char all read as zero. A caller
    // has to ask for one of the types used in the defaults test.
    EXPECT_FALSE(config->Get<bool>(RemoteConfigKey::RateLimit));
    EXPECT_EQ(config->Get<unsigned>(RemoteConfigKey::RateLimit), 0u);
    EXPECT_EQ(config->Get<short>(RemoteConfigKey::RateLimit), 0);
    EXPECT_EQ(config->Get<char>(RemoteConfigKey::UnlockMode), '\0');
}

TEST_F(RemoteConfigMgrTest, AFetchActivatesTheServedValuesOnALaterFrame) {
    // RateLimit is served as text on purpose, and NewItem is left out so that its default can be
    // checked after activation.
    Serve(R"({"InterDelay": 30, "LockItems": "Pistol,Knife", "RateLimit": "5", "UnlockMode": "all",
              "UnlockDuration": 120.5})");
    engine::LogCapture log;
    config->Fetch();
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 60.0) << "nothing changes inside the call";
    harness->RunFrames(2);
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 30.0);
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::ItemLock), "Pistol,Knife");
    EXPECT_EQ(config->Get<int>(RemoteConfigKey::RateLimit), 5) << "number text converts";
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::UnlockMode), "all");
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::UnlockDuration), 120.5);
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::NewItem), kNewItems) << "a key not served keeps its default";
    EXPECT_TRUE(log.Contains("activated"));
}

TEST_F(RemoteConfigMgrTest, AFailedFetchKeepsTheValuesInUse) {
    struct Case {
        const char* name;
        const char* served;  // null: no file
        bool reachable;
    };
    // Each case can fail for one reason only. The file for "no network" is valid, so just the
    // reachability flag stops it, and the corrupt text lacks its closing brace.
    const Case cases[] = {
        {"no file", nullptr, true},
        {"no network", R"({"InterDelay": 5})", false},
        {"corrupt file", R"({"InterDelay": 5)", true},
        {"not an object", R"([1, 2])", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine, so the file from the case before has to go first; otherwise
        // "no file" would depend on its place in the list.
        std::remove(engine::RemoteConfig::FilePath().c_str());
        if (c.served) Serve(c.served);
        engine::PlatformServices::SetNetworkReachable(c.reachable);
        FetchAndWait();
        EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 60.0);
        EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::ItemLock), kLockedItems);
        // Put back so that the next case fails for its own reason and not for a missing network.
        engine::PlatformServices::SetNetworkReachable(true);
    }
}

TEST_F(RemoteConfigMgrTest, AServedValueThatDoesNotConvertGivesTheDefault) {
    // UnlockDuration and TotalTimeplayShowrate are each read below as two types: 2.5 fits a double
    // but not an int, and 3000000000 fits int64_t but is above the int limit of 2147483647.
    Serve(R"({"RateLimit": "many", "InterDelay": true, "UnlockDuration": 2.5, "TotalTimeplayShowrate": 3000000000})");
    FetchAndWait();
    // Starts after the fetch, so the count below covers the reads alone.
    engine::LogCapture log;
    EXPECT_EQ(config->Get<int>(RemoteConfigKey::RateLimit), 3);
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 60.0);
    EXPECT_EQ(config->Get<int>(RemoteConfigKey::UnlockDuration), -1) << "2.5 is not a whole number";
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::UnlockDuration), 2.5);
    EXPECT_EQ(config->Get<int>(RemoteConfigKey::TotalTimeplayShowrate), 300) << "too big for 32 bits";
    EXPECT_EQ(config->Get<int64_t>(RemoteConfigKey::TotalTimeplayShowrate), 3000000000);
    // The four reads that fell back to a default warn once each; the double and int64_t reads that
    // converted add nothing.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u);
}

TEST_F(RemoteConfigMgrTest, ThePlatformRecordsHoldTheBuiltInSwitches) {
    // Both platforms start from the same values, so one loop checks the two records.
    for (const ModelConfigGameServer* c : {&config->Android_config, &config->Ios_config}) {
        EXPECT_EQ(c->admob_show_banner, 1);
        EXPECT_EQ(c->admob_show_inter, 1);
        EXPECT_EQ(c->admob_show_native, 1);
        EXPECT_EQ(c->admob_show_reward, 1);
        EXPECT_EQ(c->inter_start, 0);
        EXPECT_EQ(c->inter_delay, 60);
        EXPECT_EQ(c->admob_native, "");
        EXPECT_EQ(c->version_code, 0);
        EXPECT_EQ(c->banner_reload, 0);
        EXPECT_EQ(c->version_name, "");
    }
    // An address comparison: the manager has to hand out its own Android record, not a copy.
    EXPECT_EQ(&config->CurrentPlatformConfig(), &config->Android_config);
}

TEST_F(RemoteConfigMgrTest, ReadsStillAnswerAfterTheServiceStartsAfresh) {
    // The manager outlives the restart and is not built again, so nothing registers the defaults
    // anew.
    ASSERT_TRUE(harness->Restart());  // the service forgets the registered defaults
    ASSERT_FALSE(engine::RemoteConfig::HasKey("InterDelay"));
    // With the key gone from the service, the value can only come from the defaults on the
    // manager's side.
    EXPECT_EQ(config->Get<double>(RemoteConfigKey::InterDelay), 60.0);
    EXPECT_EQ(config->Get<std::string>(RemoteConfigKey::ItemLock), kLockedItems);
}

}  // namespace
