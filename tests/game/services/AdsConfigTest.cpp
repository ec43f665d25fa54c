// The ad unit tables, read from the services settings.
#include <gtest/gtest.h>
#include <set>
#include "game/services/AdsConfig.h"
#include "engine/core/Log.h"
#include "engine/services/AdNetwork.h"
#include "support/Harness.h"

using namespace Tumblewick;

namespace {

// Checks the two ad unit tables against one list of expected keys, against the unit ids the
// engine's ad network reports, and through the mapping from ad type to network format. The harness
// member boots the engine with no renderer or audio before each test body, since gtest builds a
// new fixture object per test. The tests only read the tables, so they can run in any order.
class AdsConfigTest : public ::testing::Test {
protected:
    engine::test::Harness harness{engine::test::HarnessOptions{.renderer = "null", .audio = false}};
};

// Tuples of network, ad type and placement. Admob has no OpenApp entry, and the missing-triple
// test relies on that gap.
const AdUnitKey kTriples[] = {
    {AdNetworkId::Mediation, AdType::Banner, AdPlacement::General},
    {AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General},
    {AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General},
    {AdNetworkId::Mediation, AdType::OpenApp, AdPlacement::General},
    {AdNetworkId::Admob, AdType::Banner, AdPlacement::General},
    {AdNetworkId::Admob, AdType::Interstitial, AdPlacement::General},
    {AdNetworkId::Admob, AdType::RewardVideo, AdPlacement::General},
};

TEST_F(AdsConfigTest, EachPlatformHasItsSevenUnits) {
    for (const AdUnitTable* table : {&AdsConfig::AdsKeyAndroid(), &AdsConfig::AdsKeyIOS()}) {
        // The exact size plus the lookup of all seven keys proves that the table holds these keys
        // and no others.
        ASSERT_EQ(table->size(), 7u);
        std::set<std::string> ids;
        for (const AdUnitKey& k : kTriples) {
            ASSERT_TRUE(table->count(k)) << engine::ToString(std::get<0>(k)) << " " << engine::ToString(std::get<1>(k));
            EXPECT_FALSE(table->at(k).empty());
            ids.insert(table->at(k));
        }
        // A set drops duplicates, so two keys sharing one id would leave six entries here.
        EXPECT_EQ(ids.size(), 7u) << "every unit is its own";
    }
    for (const AdUnitKey& k : kTriples) EXPECT_NE(AdsConfig::AdsKeyAndroid().at(k), AdsConfig::AdsKeyIOS().at(k));
    // Compares addresses, so the accessor has to return the Android table itself and not a copy.
    EXPECT_EQ(&AdsConfig::AdsKeyCurrentPlatform(), &AdsConfig::AdsKeyAndroid());
}

TEST_F(AdsConfigTest, TheMediationUnitsAreTheAdNetworksOwn) {
    for (AdType type : engine::EnumValues<AdType>())
        EXPECT_EQ(AdsConfig::Find(AdsConfig::AdsKeyAndroid(), AdNetworkId::Mediation, type, AdPlacement::General),
                  engine::AdNetwork::UnitId(AdsConfig::FormatOf(type)))
            << engine::ToString(type);
}

TEST_F(AdsConfigTest, AMissingTripleIsLoggedAndGivesNoUnit) {
    engine::LogCapture log;
    EXPECT_EQ(AdsConfig::Find(AdsConfig::AdsKeyAndroid(), AdNetworkId::Admob, AdType::OpenApp, AdPlacement::General), "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(AdsConfigTest, AdTypesMapToTheNetworksFormats) {
    EXPECT_EQ(AdsConfig::FormatOf(AdType::Banner), engine::AdFormat::Banner);
    EXPECT_EQ(AdsConfig::FormatOf(AdType::Interstitial), engine::AdFormat::Interstitial);
    EXPECT_EQ(AdsConfig::FormatOf(AdType::RewardVideo), engine::AdFormat::Rewarded);
    EXPECT_EQ(AdsConfig::FormatOf(AdType::OpenApp), engine::AdFormat::AppOpen);
}

}  // namespace
