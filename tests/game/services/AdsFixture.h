#pragma once
// Boots the engine headless on a fresh data folder and builds the advertising flow the way the
// root singleton does: the remote configuration, then the advertising manager with its links
// wired to local run variables.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>
#include "game/services/RemoteConfigMgr.h"
#include "engine/core/Time.h"
#include "engine/serial/JsonValue.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/Analytics.h"
#include "engine/services/PlatformServices.h"
#include "support/Harness.h"
#include "game/services/AdMediationBridge.h"
#include "game/services/AdsMgr.h"
#include "game/services/AdsTimeTracker.h"

namespace ads_test {

using namespace Tumblewick;

// One recorded analytics line: its channel, event name and parameters.
struct AnalyticsLine {
    std::string source;
    std::string event;
    engine::JsonValue params;
};

inline std::vector<AnalyticsLine> ReadAnalytics() {
    std::vector<AnalyticsLine> out;
    std::ifstream in(engine::Analytics::FilePath());
    for (std::string line; std::getline(in, line);) {
        auto doc = engine::JsonValue::Parse(line);
        if (!doc || !doc->IsObject()) continue;
        AnalyticsLine l;
        if (auto* s = doc->Find("source")) l.source = s->Text();
        if (auto* e = doc->Find("event")) l.event = e->Text();
        if (auto* p = doc->Find("params")) l.params = *p;
        out.push_back(std::move(l));
    }
    return out;
}

inline int CountAnalytics(const std::string& source, const std::string& event) {
    int n = 0;
    for (auto& l : ReadAnalytics()) n += l.source == source && l.event == event;
    return n;
}

class AdsFixture : public ::testing::Test {
protected:
    // Frames of 1/16 s keep the game clock exact, so interval boundaries can be hit on the dot.
    static constexpr float kFrame = 0.0625f;

    void SetUp() override {
        engine::test::HarnessOptions options;
        options.frameDelta = kFrame;
        options.renderer = "null";
        options.audio = false;
        harness = std::make_unique<engine::test::Harness>(options);
        ASSERT_TRUE(harness->booted());
        remoteConfig = std::make_unique<RemoteConfigMgr>(nullptr);
        ads = std::make_unique<AdsMgr>(nullptr);
        ads->links.remoteConfigMgr = remoteConfig.get();
        ads->links.markLeaveForAds = [this] { ++leaveForAds; };
        ads->links.markAdsShowOverlay = [this] { isAdsShowOverlay = true; };
    }
    void TearDown() override {
        ads.reset();
        remoteConfig.reset();
        harness.reset();
    }

    AdMediationBridge& bridge() { return *static_cast<AdMediationBridge*>(ads->dictAdsNetwork.at(AdNetworkId::Mediation).get()); }
    AdsNetworkBase& admob() { return *ads->dictAdsNetwork.at(AdNetworkId::Admob); }

    // Starts the mediation network and waits until its SDK is up.
    void StartNetwork() {
        ads->InitNetwork(AdNetworkId::Mediation);
        ASSERT_TRUE(harness->RunUntil([this] { return bridge().sdk().IsInitialized(); }, 10));
    }
    bool WaitReady(AdType type, int maxFrames = 200) {
        return harness->RunUntil(
            [&] { return ads->IsAdReady(AdNetworkId::Mediation, type, AdPlacement::General); }, maxFrames);
    }
    void Show(AdType type, AdAction onReward = {}, AdAction onClose = {}) {
        ads->ShowAd(AdNetworkId::Mediation, type, AdPlacement::General, std::move(onReward), std::move(onClose));
    }
    // Runs frames until the full-screen ad on screen has closed.
    bool WaitClosed(int maxFrames = 400) {
        return harness->RunUntil([] { return !engine::AdNetwork::IsShowing(); }, maxFrames);
    }
    void RunSeconds(float s) { harness->RunFrames(static_cast<int>(s / kFrame + 0.5f)); }
    std::string Unit(AdType type) { return bridge().GetAdUnitId(type, AdPlacement::General); }

    std::unique_ptr<engine::test::Harness> harness;
    std::unique_ptr<RemoteConfigMgr> remoteConfig;
    std::unique_ptr<AdsMgr> ads;
    int leaveForAds = 0;
    bool isAdsShowOverlay = false;
};

}  // namespace ads_test
