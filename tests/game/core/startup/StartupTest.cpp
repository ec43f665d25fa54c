// The game's start: the loading scene leads into the main scene, the root builds its managers,
// waits for the app-open advertisement (3.5 s at most) and shows the home screen; launches are
// counted in the preference file; the network watcher starts remote configuration and
// advertising only once the device is online; the return from the background.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "support/GameBoot.h"
#include "game/services/AdNetworkId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdType.h"
#include "game/core/utils/GameConst.h"
#include "game/core/startup/BuildOrder.h"
#include "game/core/startup/PopupMgr.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/core/startup/TutorialType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Prefs.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/PlatformServices.h"
#include "engine/services/RemoteConfig.h"
#include "game/services/AdsTimeTracker.h"
#include "game/ui/screens/UIHome.h"

using namespace Tumblewick;
using gameboot::Game;
namespace fs = std::filesystem;

namespace {

constexpr float kDt = 0.02f;

// The home screen is on its canvas, the canvas is on and the overlay is off.
void ExpectHomeShown() {
    ASSERT_TRUE(Game());
    PopupMgr* popups = Game()->popupMgr.get();
    ASSERT_TRUE(popups->trCanvasHome);
    auto* home = popups->trCanvasHome->gameObject()->GetComponentInChildren<UIHome>();
    ASSERT_TRUE(home) << "no home screen on the home canvas";
    EXPECT_TRUE(home->gameObject()->activeInHierarchy());
    EXPECT_FALSE(popups->IsHidden(UIType::UIHome));
    ASSERT_TRUE(popups->ObjectLoading);
    EXPECT_FALSE(popups->ObjectLoading->activeSelf());
    ASSERT_TRUE(Game()->gameplayObject);
    EXPECT_TRUE(Game()->gameplayObject->activeInHierarchy());
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const TutorialType kFirstPages[] = {TutorialType::DropItem,        TutorialType::HoldAndUseMiniBar,
                                    TutorialType::ShowMenuAction,  TutorialType::HumanHoldWeapon,
                                    TutorialType::MultilSelect,    TutorialType::HumanAutoAttack,
                                    TutorialType::UseConnectTool,  TutorialType::ResizeObject,
                                    TutorialType::UsePower};
const TutorialType kLaterPages[] = {TutorialType::ActiveSyringe, TutorialType::WearClothes,
                                    TutorialType::UseYonduArrow};

}  // namespace

TEST(Startup, LoadingSceneBuildsTheManagersInOrderAndShowsHome) {
    engine::test::Harness h(gameboot::Quick());
    int entered = 0, left = 0;
    ASSERT_TRUE(gameboot::OpenLoading([&] { ++entered; }, [&] { ++left; }));
    h.RunFrames(1);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(LoadingMgr::targetSceneName, LoadingMgr::kMainSceneName);
    // The fake loading time: no root yet.
    h.RunSeconds(0.5f);
    EXPECT_EQ(Game(), nullptr);
    ASSERT_TRUE(h.RunUntil([] { return Game() != nullptr; }, 60));
    // The root notes the game time it was created at, for the play time and the ads.
    const double created = Game()->generalVariables->markTimeEnterGame;
    EXPECT_GE(created, 0.6 - 1e-4);
    EXPECT_LE(created, engine::Time::time());
    EXPECT_FLOAT_EQ(AdsTimeTracker::markTimeEnterGame, static_cast<float>(created));
    EXPECT_EQ(left, 1) << "leaving the loading scene runs its action once";

    // Every manager was built, in this order, before the first wait: each one's number from
    // the shared build counter is above the one before it.
    const GameMgr* g = Game();
    const std::pair<const char*, const BuildOrder*> order[] = {
        {"generalVariables", g->generalVariables.get()}, {"popupMgr", g->popupMgr.get()},
        {"audioMgr", g->audioMgr.get()},                 {"prefabMgr", g->prefabMgr.get()},
        {"sceneMgr", g->sceneMgr.get()},                 {"gameEvents", g->gameEvents.get()},
        {"adsMgr", g->adsMgr.get()},                     {"gameDataMgr", g->gameDataMgr.get()},
        {"uiMgr", g->uiMgr.get()},                       {"remoteConfigMgr", g->remoteConfigMgr.get()},
        {"spriteMgr", g->spriteMgr.get()},               {"saveLoadMapMgr", g->saveLoadMapMgr.get()}};
    for (size_t i = 0; i < std::size(order); ++i) {
        ASSERT_NE(order[i].second, nullptr) << order[i].first << " was not built";
        if (i > 0) {
            EXPECT_LT(order[i - 1].second->buildNumber(), order[i].second->buildNumber())
                << order[i - 1].first << " was built after " << order[i].first;
        }
    }
    EXPECT_EQ(Game()->tutorialMgr, nullptr);
    EXPECT_EQ(Game()->serverMgr, nullptr);

    // Waiting: the overlay covers the screen and one load is pending.
    EXPECT_FALSE(gameboot::HomeIsUp());
    EXPECT_EQ(Game()->ReportLoadAsyncDone(), 1);
    ASSERT_TRUE(Game()->popupMgr->ObjectLoading);
    EXPECT_TRUE(Game()->popupMgr->ObjectLoading->activeSelf());
    EXPECT_TRUE(Game()->gameplayObject->activeSelf());
    EXPECT_FALSE(GameConst::PathSaveModFile.empty());
    EXPECT_EQ(GameConst::PathSaveModFile.rfind(h.dataDir(), 0), 0u) << GameConst::PathSaveModFile;

    // No app-open advertisement fills by default: the time-out decides.
    ASSERT_TRUE(gameboot::RunToHome(h));
    const double waited = engine::Time::time() - created;
    EXPECT_GE(waited, GameMgr::kDelayEnter - 1e-3);
    EXPECT_LE(waited, GameMgr::kDelayEnter + kDt + 1e-3);
    EXPECT_EQ(Game()->ReportLoadAsyncDone(), 0);
    ExpectHomeShown();
}

TEST(Startup, ALoadingTargetThatDoesNotExistIsReported) {
    engine::test::Harness h(gameboot::Quick());
    engine::LogCapture log;
    LoadingMgr::targetSceneName = "NoSuchScene";
    ASSERT_TRUE(engine::SceneLoader::LoadSceneNow(LoadingMgr::kLoadingSceneName));
    h.RunSeconds(1.5f);
    EXPECT_TRUE(log.Contains("\"NoSuchScene\" could not be opened"));
    EXPECT_EQ(Game(), nullptr);
    EXPECT_TRUE(engine::FindObject("LoadingMgr")) << "the loading screen stays up";
}

TEST(Startup, LaunchesAreCountedInThePreferenceFile) {
    const std::string dir = engine::test::MakeTempFolder("tw-launch-");
    {
        engine::test::Harness h(gameboot::Quick(dir));
        ASSERT_TRUE(gameboot::OpenMain());
        h.RunFrames(5);
        // First launch: counted at once; FirstPlay only once the start-up has completed.
        EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 1);
        EXPECT_FALSE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
        ASSERT_TRUE(gameboot::RunToHome(h));
        EXPECT_TRUE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
        // The tutorial was never seen: no page flag is touched.
        for (TutorialType page : kFirstPages) EXPECT_FALSE(PrefsStore::IsTutorialPartShown(page));
        h.RunFrames(2);
        ASSERT_TRUE(engine::Prefs::WaitForWriter());  // the frames asked the writer for the file
        EXPECT_NE(ReadText(fs::path(dir) / engine::Prefs::kFileName).find("\"firstplay\""), std::string::npos);

        // The next launch reads the file the first one wrote.
        ASSERT_TRUE(h.Restart());
        ASSERT_TRUE(gameboot::OpenMain());
        EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 2);
        EXPECT_TRUE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
        // The first run's play time was added when it quit.
        EXPECT_GE(PrefsStore::GetTotalTimePlay(), GameMgr::kDelayEnter);
        ASSERT_TRUE(gameboot::RunToHome(h));
    }
    {
        engine::test::Harness h(gameboot::Quick(dir));
        ASSERT_TRUE(gameboot::OpenMain());
        EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 3);
    }
    const std::string text = ReadText(fs::path(dir) / engine::Prefs::kFileName);
    EXPECT_NE(text.find("\"sessionPlay\""), std::string::npos) << text;
    fs::remove_all(dir);
}

TEST(Startup, ASeenTutorialSetsTheFirstNinePagesOnly) {
    engine::test::Harness h(gameboot::Quick());
    PrefsStore::SetTutorialShown(true);
    PrefsStore::SetTutorialPartShown(TutorialType::WearClothes);
    ASSERT_TRUE(gameboot::OpenMain());
    for (TutorialType page : kFirstPages) EXPECT_TRUE(PrefsStore::IsTutorialPartShown(page)) << engine::ToString(page);
    EXPECT_FALSE(PrefsStore::IsTutorialPartShown(TutorialType::ActiveSyringe));
    EXPECT_TRUE(PrefsStore::IsTutorialPartShown(TutorialType::WearClothes));
    EXPECT_FALSE(PrefsStore::IsTutorialPartShown(TutorialType::UseYonduArrow));
    (void)kLaterPages;
}

// Served values stand in for the remote configuration server.
class StartupNetwork : public ::testing::TestWithParam<bool> {};

TEST_P(StartupNetwork, RemoteConfigurationAndAdsWaitForTheNetwork) {
    const bool online = GetParam();
    const std::string dir = engine::test::MakeTempFolder("tw-net-");
    std::ofstream(fs::path(dir) / engine::RemoteConfig::kFileName) << R"({"InterDelay": 77})";
    {
        engine::test::Harness h(gameboot::Quick(dir));
        engine::PlatformServices::SetNetworkReachable(online);
        engine::LogCapture log;
        ASSERT_TRUE(gameboot::OpenMain());
        const double created = engine::Time::time();
        ASSERT_TRUE(gameboot::RunToHome(h));
        // Offline or not, the time-out brings the home screen.
        const double waited = engine::Time::time() - created;
        EXPECT_GE(waited, GameMgr::kDelayEnter - 1e-3);
        EXPECT_LE(waited, GameMgr::kDelayEnter + kDt + 1e-3);
        ExpectHomeShown();
        h.RunSeconds(2);
        const double interDelay = Game()->remoteConfigMgr->Get<double>(RemoteConfigKey::InterDelay);
        if (online) {
            EXPECT_DOUBLE_EQ(interDelay, 77.0);
            EXPECT_TRUE(log.Contains("Ad mediation: SDK started"));
        } else {
            EXPECT_DOUBLE_EQ(interDelay, 60.0) << "fetched without a network";
            EXPECT_FALSE(log.Contains("network is reachable"));
            EXPECT_FALSE(log.Contains("Ad mediation: SDK started"));
            // The network comes back later in the run: both start then, once.
            engine::PlatformServices::SetNetworkReachable(true);
            h.RunSeconds(1);
            EXPECT_DOUBLE_EQ(Game()->remoteConfigMgr->Get<double>(RemoteConfigKey::InterDelay), 77.0);
            EXPECT_TRUE(log.Contains("Ad mediation: SDK started"));
        }
        EXPECT_FALSE(log.Contains("already been started"));
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(OnlineOffline, StartupNetwork, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Online" : "Offline"; });

TEST(Startup, AReadyAppOpenAdBringsHomeOneFrameAfterCreation) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::PreloadAppOpenAd(h));
    ASSERT_TRUE(gameboot::OpenMain());
    const long created = engine::Time::frameCount();
    ASSERT_TRUE(gameboot::RunToHome(h, 20));
    EXPECT_EQ(engine::Time::frameCount() - created, 1);
    ExpectHomeShown();
    // The advertisement is asked for right after the overlay went away.
    EXPECT_TRUE(engine::AdNetwork::IsShowing());
    EXPECT_EQ(engine::AdNetwork::ShowState().format, engine::AdFormat::AppOpen);
}

TEST(Startup, StoppingEveryRoutineStopsAStartUpInProgress) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::OpenMain());
    h.RunFrames(10);
    Game()->GameStopAllCoroutine();
    h.RunSeconds(5);
    EXPECT_FALSE(gameboot::HomeIsUp());
    EXPECT_EQ(Game()->ReportLoadAsyncDone(), 1);
    EXPECT_TRUE(Game()->popupMgr->ObjectLoading->activeSelf());
}

TEST(Startup, WritingTheLoadCountCompletesOnlyAtZero) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::OpenMain());
    Game()->GameStopAllCoroutine();
    Game()->SetReportLoadAsyncDone(3);
    EXPECT_EQ(Game()->ReportLoadAsyncDone(), 3);
    EXPECT_FALSE(gameboot::HomeIsUp());
    EXPECT_FALSE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
    Game()->SetReportLoadAsyncDone(0);
    EXPECT_TRUE(gameboot::HomeIsUp());
    EXPECT_TRUE(PrefsStore::Get<bool>(PrefKey::FirstPlay));
    h.RunFrames(1);
    EXPECT_FALSE(Game()->popupMgr->IsHidden(UIType::UIHome));
}

TEST(Startup, TheMainSceneOpenedAgainKeepsTheOneRoot) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::BootToHome(h));
    GameMgr* first = Game();
    engine::LogCapture log;
    ASSERT_TRUE(gameboot::OpenMain());
    h.RunFrames(2);
    EXPECT_EQ(Game(), first);
    EXPECT_TRUE(log.Contains("second GameMgr"));
    EXPECT_TRUE(gameboot::HomeIsUp());
    EXPECT_EQ(PrefsStore::Get<int>(PrefKey::SessionPlay), 1);
}

// Returning from the background shows an app-open advertisement unless the game itself sent
// the player away (rating, a full-screen advertisement, the file picker).
TEST(Startup, ReturnFromBackgroundShowsAppOpenUnlessTheGameSentThePlayerAway) {
    engine::test::Harness h(gameboot::Quick());
    ASSERT_TRUE(gameboot::PreloadAppOpenAd(h));
    ASSERT_TRUE(gameboot::BootToHome(h));
    auto readyAgain = [&] {
        if (engine::AdNetwork::IsShowing()) engine::AdNetwork::Close();
        return h.RunUntil([] { return !engine::AdNetwork::IsShowing() && engine::AdNetwork::IsReady(engine::AdFormat::AppOpen); },
                          100);
    };
    auto leaveAndReturn = [&] {
        h.SendBackground(true);
        h.RunFrames(1);
        h.SendBackground(false);
        h.RunFrames(1);
    };
    for (LeaveCause cause : {LeaveCause::RateGame, LeaveCause::ShowAds}) {
        ASSERT_TRUE(readyAgain());
        Game()->generalVariables->causeLeaveGame = cause;
        leaveAndReturn();
        EXPECT_FALSE(engine::AdNetwork::IsShowing()) << engine::ToString(cause);
        EXPECT_EQ(Game()->generalVariables->causeLeaveGame, LeaveCause::None);
        // The next return is the player's own.
        leaveAndReturn();
        EXPECT_TRUE(engine::AdNetwork::IsShowing()) << "after " << engine::ToString(cause);
    }
}

TEST(Startup, RenderSizeKeepsTheAspectAtMost1080Wide) {
    struct Case {
        int w, h;
        float scale;
        int rw, rh;
    } cases[] = {
        {1079, 600, 1, 1079, 600}, {1080, 600, 1, 1080, 600}, {2400, 1080, 1, 1080, 486},
        {1100, 600, 1, 1080, 589}, {2000, 1000, 0.5f, 1000, 500}, {1333, 750, 0.75f, 1000, 563},
    };
    for (const Case& c : cases) {
        int rw = 0, rh = 0;
        GameMgr::ComputeRenderSize(c.w, c.h, c.scale, rw, rh);
        EXPECT_EQ(rw, c.rw) << c.w << "x" << c.h << " x" << c.scale;
        EXPECT_EQ(rh, c.rh) << c.w << "x" << c.h << " x" << c.scale;
    }
}
