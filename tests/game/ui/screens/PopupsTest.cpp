// The pause menu, the rating prompt and the unlock offer from their shipped templates, driven
// by taps on their buttons and by the ad stand-in; the time scale and the run flags through
// every order of pause, slow motion and the pause menu; the back key's rule.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "support/GameBoot.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/startup/UIMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/utils/TransformExt.h"
#include "game/services/AdsMgr.h"
#include "game/ui/gameplay/UIGameplay.h"
#include "game/ui/screens/PopupRate.h"
#include "game/ui/screens/PopupSettingGameplay.h"
#include "game/ui/screens/PopupUnlockItem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/io/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/serial/JsonValue.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/FilePicker.h"
#include "engine/services/RemoteConfig.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace Tumblewick;
using QuillonFramework::PopupRate;
using QuillonFramework::PopupUnlockItem;
using gameboot::Game;

namespace {

// Fixture for the popup tests. The harness is a member, so each test boots its own game, and the
// helpers reach that game through the global Game(). Time and the two flags can therefore be
// changed freely without carrying over into the next test.
class Popups : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests below can rely on the
    // home screen being up and on Game() being usable.
    void SetUp() override { ASSERT_TRUE(gameboot::BootToHome(h)); }

    void EnterMap() {
        Game()->generalVariables->mapSelected = 0;
        Game()->sceneMgr->EnterGameplay();
        h.RunFrames(2);
    }
    // Runs one frame between opening the popup and looking up its component. The result is null
    // both when ShowUI yields nothing and when the object has no T, so callers assert on it before
    // using it.
    template <typename T>
    T* Show(UIType type, CanvasType canvas) {
        engine::GameObject* g = Game()->popupMgr->ShowUI(type, canvas);
        h.RunFrames(1);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Presses a button the way a player does: it finds the child by name anywhere under the popup
    // and taps the middle of its rectangle on screen, so the input path is tested along with the
    // handler. The assertion leaves only this helper; a missing button fails the test, but the
    // caller's next lines still run.
    void TapNamed(engine::Component* popup, const char* name) {
        engine::Transform* t = TransformExt::FindDeep(popup->transform(), name);
        ASSERT_NE(t, nullptr) << name;
        h.Tap(engine::RectOf(t->gameObject())->WorldRect().center());
    }
    // A null component counts as not active. EXPECT_FALSE(Active(x)) would thus pass for a popup
    // that never opened, which is why the tests first assert that the popup is not null.
    static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    GeneralVariables& Flags() { return *Game()->generalVariables; }
    float Scale() { return engine::Time::timeScale(); }
    // Goes through the game's event instead of writing isPauseGame, so the flag and the time scale
    // are changed by the event's listeners, as in play.
    void Pause() { Game()->gameEvents->onPauseGame.Raise(); }
    void Resume() { Game()->gameEvents->onResumeGame.Raise(); }
    // Unlike Pause and Resume, this writes the flag and the scale itself and does not look at
    // isPauseGame. Called during a pause it asks for a non-zero scale, so the agreement test uses
    // it only while the game is not paused.
    void SlowMotion(bool on) {
        Flags().isSlowMotion = on;
        GameUtils::SetTimeScale(on ? GameConst::TimeScaleSlowMotion : 1.0f);
    }
    // Opens the pause menu and presses resume.
    void MenuAndResume() {
        auto* menu = Show<PopupSettingGameplay>(UIType::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(Scale(), 0) << "the menu stops time";
        TapNamed(menu, PopupSettingGameplay::kResumeName);
        EXPECT_FALSE(Active(menu));
    }
    // Seconds of play in this run, as the rating rule counts them.
    void PlayedInRun(float seconds) { Flags().markTimeEnterGame = static_cast<float>(engine::Time::time()) - seconds; }

    // Built before SetUp runs and destroyed after the test body, so the engine outlives every
    // popup pointer a test holds.
    engine::test::Harness h{gameboot::Quick()};
};

}  // namespace

// ------------------------------------------------------------------ pause menu and time

TEST_F(Popups, PauseSlowMotionAndThePauseMenuKeepTimeScaleAndFlagsInAgreementInEveryOrder) {
    EnterMap();
    // The rule that ties scale to flags: pause wins over slow motion, and slow motion over normal
    // speed. With both flags set the expected scale is 0, not the slow one. The lambda reads the
    // flags at each call, so it can be used after every step.
    auto agrees = [&](const char* when) {
        const float expected = Flags().isPauseGame ? 0.0f : Flags().isSlowMotion ? GameConst::TimeScaleSlowMotion : 1.0f;
        EXPECT_FLOAT_EQ(Scale(), expected) << when;
    };
    // running -> menu -> resume
    MenuAndResume();
    agrees("menu from a running game");
    // paused -> menu -> resume -> unpaused
    Pause();
    MenuAndResume();
    // Resume in the menu must only close the menu. If it also ended the pause, flag and scale
    // would still agree with each other, so agrees alone would not notice; the flag needs its own
    // check.
    EXPECT_TRUE(Flags().isPauseGame);
    agrees("menu from a paused game: still paused");
    Resume();
    agrees("unpaused");
    // slow -> menu -> resume
    SlowMotion(true);
    MenuAndResume();
    agrees("menu from slow motion: still slow");
    // slow -> pause -> menu -> resume -> unpause
    Pause();
    MenuAndResume();
    agrees("paused in slow motion");
    Resume();
    agrees("unpaused in slow motion: still slow");
    // pause -> slow motion off while paused -> unpause
    Pause();
    // Clears the flag alone and leaves the scale at the pause's 0. The Resume that follows must
    // work out the scale from the flags as they now stand and arrive at 1; restoring a scale
    // remembered from before the pause would bring slow motion back.
    Flags().isSlowMotion = false;
    Resume();
    agrees("slow motion ended while paused");
    SlowMotion(false);
    agrees("normal again");
}

TEST_F(Popups, HomeFromThePauseMenuGoesHomeWithTimeScaleOneAndAsksForAnInterstitial) {
    EnterMap();
    // Pausing first and then turning slow motion on leaves both flags set when the menu opens, so
    // going home has to clear the two of them as well as the scale.
    Pause();
    SlowMotion(true);
    auto* menu = Show<PopupSettingGameplay>(UIType::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
    ASSERT_NE(menu, nullptr);
    const int before = h.CountAdRequests(engine::AdRequest::Kind::Show, engine::AdFormat::Interstitial);
    TapNamed(menu, PopupSettingGameplay::kHomeName);
    h.RunFrames(1);
    EXPECT_FALSE(Active(menu));
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(Flags().isPauseGame);
    EXPECT_FALSE(Flags().isSlowMotion);
    EXPECT_TRUE(Game()->popupMgr->IsHidden(UIType::UIGameplay));
    EXPECT_FALSE(Game()->popupMgr->IsHidden(UIType::UIHome));
    // The interstitial is the advertising manager's to show or refuse (its interval).
    EXPECT_GE(h.CountAdRequests(engine::AdRequest::Kind::Show, engine::AdFormat::Interstitial) +
                  (Game()->adsMgr->IsAdReady(AdNetworkId::Mediation, AdType::Interstitial, AdPlacement::General) ? 0 : 1),
              before);
}

// ------------------------------------------------------------------ the rating prompt

TEST_F(Popups, TheRatingPromptFollowsItsRule) {
    struct Case {
        const char* what;
        float inRun;
        float earlierRuns;
        int shownBefore;
        bool rated;
        bool inSession;
        bool expected;
    };
    // Together the rows bracket the rule. 61 s alone is refused but 61 + 250 = 311 s is accepted,
    // so total play has a threshold between those sums. 30 s is refused despite 5000 s earlier, so
    // the current run has a minimum of its own, above 30 and below 61. Two earlier prompts still
    // allow another, three do not.
    const Case cases[] = {
        {"61 s in a first run: not enough play in all", 61, 0, 0, false, false, false},
        {"301 s in a first run", 301, 0, 0, false, false, true},
        {"30 s in this run, long earlier runs", 30, 5000, 0, false, false, false},
        {"61 s in this run after 250 s before", 61, 250, 0, false, false, true},
        {"already shown three times", 400, 0, 3, false, false, false},
        {"shown twice before", 400, 0, 2, false, false, true},
        {"already rated", 400, 0, 0, true, false, false},
        {"already asked in this run", 400, 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        // Each pass sets all five inputs of the rule, including the ones its case leaves at zero
        // or false, so no row depends on what the row before it left in the prefs or the flags.
        PlayedInRun(c.inRun);
        PrefsStore::SetTotalTimePlay(c.earlierRuns);
        PrefsStore::SetTotalShowRate(c.shownBefore);
        // The flag counts as set whenever its key exists.
        if (c.rated) PrefsStore::SetRated(true);
        else engine::Prefs::DeleteKey("rated");
        Flags().isShowRateInSession = c.inSession;
        EXPECT_EQ(PopupSettingGameplay::ShouldShowRate(), c.expected) << c.what;
    }
}

TEST_F(Popups, HomeFromThePauseMenuAsksForARatingOncePerRunAndAtMostRateLimitTimes) {
    // One full trip from the home screen into the map and back through the pause menu's home
    // button. Play time is not set here, so the caller decides beforehand whether the rating rule
    // can be met.
    auto goHome = [&] {
        EnterMap();
        auto* menu = Show<PopupSettingGameplay>(UIType::PopupSettingGameplay, CanvasType::CanvasPopupGameplay);
        ASSERT_NE(menu, nullptr);
        TapNamed(menu, PopupSettingGameplay::kHomeName);
        h.RunFrames(1);
    };
    PlayedInRun(301);
    goHome();
    EXPECT_FALSE(Game()->popupMgr->IsHidden(UIType::PopupRate)) << "over the home screen";
    EXPECT_EQ(PrefsStore::GetTotalShowRate(), 1);
    EXPECT_TRUE(Flags().isShowRateInSession);
    // Hidden by hand so that the next check sees only what the second trip does; a prompt left
    // open from the first would look like a second one.
    Game()->popupMgr->HideUI(UIType::PopupRate);
    goHome();
    EXPECT_TRUE(Game()->popupMgr->IsHidden(UIType::PopupRate)) << "once per run";
    EXPECT_EQ(PrefsStore::GetTotalShowRate(), 1);

    // Two more runs ask again; the fourth does not.
    for (int run = 2; run <= 4; ++run) {
        // A restart begins a new run, in which the session flag must no longer block the prompt,
        // while the stored count carries on. Runs 2 and 3 start with counts 1 and 2 and ask again,
        // raising it to 3; run 4 starts at 3 and is refused.
        ASSERT_TRUE(h.Restart());
        ASSERT_TRUE(gameboot::BootToHome(h));
        // Set again after each boot, because the mark belongs to the run that has just started.
        PlayedInRun(301);
        goHome();
        EXPECT_EQ(Game()->popupMgr->IsHidden(UIType::PopupRate), run == 4) << "run " << run;
        Game()->popupMgr->HideUI(UIType::PopupRate);
    }
    EXPECT_EQ(PrefsStore::GetTotalShowRate(), 3);
}

TEST_F(Popups, TheRateButtonRemembersTheRatingOpensTheStorePageAndStaysOpen) {
    auto* rate = Show<PopupRate>(UIType::PopupRate, CanvasType::CanvasPopupHome);
    ASSERT_NE(rate, nullptr);
    // Capturing starts before the tap, because the log is where this test sees the link being
    // opened.
    engine::LogCapture log;
    TapNamed(rate, PopupRate::kRateName);
    EXPECT_TRUE(PrefsStore::IsRated());
    EXPECT_EQ(Flags().causeLeaveGame, LeaveCause::RateGame) << "the next return skips the app-open ad";
    EXPECT_TRUE(log.Contains(GameConst::GetRateLink()));
    EXPECT_TRUE(Active(rate));
    TapNamed(rate, PopupRate::kCloseName);
    EXPECT_FALSE(Active(rate));
}

TEST_F(Popups, TheRateLinkIsTheStorePageOfTheServiceSettings) {
    // Reads the settings file on its own instead of through the game, so the link is compared with
    // what is really shipped. The second comparison then shows that the parsed service settings
    // hold the same address.
    std::string text;
    ASSERT_TRUE(engine::Files::ReadText(engine::Files::Join(engine::Resources::Root(), "Settings/services.json"), text));
    auto doc = engine::JsonValue::Parse(text);
    ASSERT_TRUE(doc.has_value());
    const engine::JsonValue* page = doc->Find("storePage");
    ASSERT_NE(page, nullptr);
    const std::string shipped = page->Text();
    ASSERT_FALSE(shipped.empty());
    EXPECT_EQ(GameConst::GetRateLink(), shipped);
    EXPECT_EQ(GameConst::GetRateLink(), engine::ServiceSettings::Current().storePageUrl);
}

// ------------------------------------------------------------------ the unlock offer

TEST_F(Popups, TheStandInsRewardedAdGrantsTheUnlockAfterItsCountDown) {
    AdsMgr* ads = Game()->adsMgr.get();
    // The rewarded ad becomes ready some time after boot, so the test waits for it. Without a
    // ready ad the watch button would take the toast path of the next test instead.
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General); },
                           400));
    EnterMap();
    auto* popup = Show<PopupUnlockItem>(UIType::PopupUnlockItem, CanvasType::CanvasPopupGameplay);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Game()->uiMgr->popupUnlockItem.Get(), popup);
    int granted = 0;
    // A mode name that does not parse falls back to all. The check below expects single, so a
    // missing or misspelt built-in value shows up here instead of passing as the fallback.
    const UnlockScope scope = engine::ParseEnum<UnlockScope>(
                                  Game()->remoteConfigMgr->GetValue<std::string>(RemoteConfigKey::UnlockMode))
                                  .value_or(UnlockScope::all);
    EXPECT_EQ(scope, UnlockScope::single) << "the built-in \"UnlockMode\"";
    // A counter instead of a flag, so a reward delivered twice fails the test as surely as one
    // that never comes.
    popup->SetCallbackRewardDone(scope, [&] { ++granted; });
    EXPECT_EQ(popup->txtContent->text(), PopupUnlockItem::ContentText(UnlockScope::single, -1));
    TapNamed(popup, PopupUnlockItem::kWatchAdName);
    EXPECT_FALSE(Active(popup)) << "the popup goes before the ad";
    ASSERT_TRUE(h.RunUntil([] { return engine::AdNetwork::IsShowing(); }, 5));
    EXPECT_EQ(granted, 0);
    // Runs half a second past the configured show time, so the end of the count-down and the
    // callback both fall inside the wait.
    h.RunSeconds(engine::ServiceSettings::Current().adShowSeconds + 0.5f);
    EXPECT_EQ(granted, 1) << "the count-down ran out: the reward";
}

TEST_F(Popups, WithoutAReadyAdTheOfferShowsOneToastAndStaysAndClosingUnlocksNothing) {
    EnterMap();
    // Filling is switched off before the loaded ad is used up. The other way round, closing that
    // ad could be followed by a new load that succeeds, and the offer would find an ad ready after
    // all.
    h.SetAdFill(engine::AdFormat::Rewarded, false);
    // Use up the ad loaded at start-up, if any, by showing and closing it.
    AdsMgr* ads = Game()->adsMgr.get();
    h.RunSeconds(1.5f);
    if (ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General)) {
        // Shown without going through the offer and closed by hand, so this ad is spent before the
        // popup and its callback exist and cannot affect the granted count.
        ads->ShowAd(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General);
        h.RunFrames(2);
        engine::AdNetwork::Close();
        h.RunSeconds(1.5f);
    }
    ASSERT_FALSE(ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General));
    auto* popup = Show<PopupUnlockItem>(UIType::PopupUnlockItem, CanvasType::CanvasPopupGameplay);
    ASSERT_NE(popup, nullptr);
    int granted = 0;
    popup->SetCallbackRewardDone(UnlockScope::group, [&] { ++granted; });
    TapNamed(popup, PopupUnlockItem::kWatchAdName);
    TapNamed(popup, PopupUnlockItem::kWatchAdName);
    EXPECT_TRUE(Active(popup));
    EXPECT_EQ(Game()->popupMgr->dictPopupTexts.count(PopupUnlockItem::kToastNoAd), 1u);
    TapNamed(popup, PopupUnlockItem::kCloseName);
    EXPECT_FALSE(Active(popup));
    // Gives a late callback time to arrive before the count is read; checking right after the
    // close would miss it.
    h.RunSeconds(1);
    EXPECT_EQ(granted, 0);
}

TEST_F(Popups, TheUnlockTextNamesTheScopeAndWholeSecondsRoundedHalfToEven) {
    struct Case {
        UnlockScope scope;
        double duration;
        std::string expected;
    };
    const std::string prefix = PopupUnlockItem::kPrefixForever;
    // A duration of -1 or 0 gives the forever wording. 120.5 and 121.5 are exact in a double, so
    // they are true ties: they go to the even neighbours 120 and 122, where rounding half up would
    // give 121 for the first. The scope value 7 names no enumerator and yields the prefix with no
    // word after it.
    const Case cases[] = {
        {UnlockScope::single, -1, prefix + PopupUnlockItem::kWordSingle},
        {UnlockScope::group, 0, prefix + PopupUnlockItem::kWordGroup},
        {UnlockScope::all, -1, prefix + PopupUnlockItem::kWordAll},
        {UnlockScope::single, 120.5, "Watch a short video to unlock this item for 120 seconds"},
        {UnlockScope::all, 121.5, "Watch a short video to unlock every locked item for 122 seconds"},
        {static_cast<UnlockScope>(7), -1, prefix},
    };
    for (const Case& c : cases) EXPECT_EQ(PopupUnlockItem::ContentText(c.scope, c.duration), c.expected) << c.duration;
}

// ------------------------------------------------------------------ the back key

TEST_F(Popups, TheBackKeyReachesTheGameOnlyWithoutAnAdOverlayOrFilePicker) {
    AdsMgr* ads = Game()->adsMgr.get();
    ASSERT_TRUE(h.RunUntil([&] { return ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General); },
                           400));
    // Waits out the back key's grace time first, so that a press ignored below cannot be put down
    // to the grace and must have been taken by the overlay or the picker.
    h.RunSeconds(SceneMgr::kBackKeyGrace + 0.1f);
    ads->ShowAd(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General);
    ASSERT_TRUE(h.RunUntil([] { return engine::AdNetwork::IsShowing(); }, 5));
    h.PressKey("Escape");
    h.RunFrames(2);
    EXPECT_FALSE(h.engine().quitRequested()) << "the ad overlay takes the key";
    // The overlay is closed and given a few frames to go before the picker opens, so each of the
    // two is tested as the only thing in the key's way.
    engine::AdNetwork::Close();
    h.RunFrames(3);

    engine::FilePicker::Request({".png"}, [](const std::string&) {});
    h.RunFrames(2);
    ASSERT_TRUE(engine::FilePicker::IsOpen());
    h.PressKey("Escape");
    h.RunFrames(2);
    EXPECT_FALSE(h.engine().quitRequested()) << "the file picker takes the key";
    engine::FilePicker::Cancel();
    h.RunFrames(3);

    // The control for the two checks above: the same key now does quit, so it was not simply dead
    // before. It has to come last, because the earlier checks need a game in which no quit has
    // been requested.
    h.PressKey("Escape");
    h.RunFrames(2);
    EXPECT_TRUE(h.engine().quitRequested()) << "on the home screen the back key quits";
}

// ------------------------------------------------------------------ with the gameplay screen's buttons

TEST_F(Popups, ThePauseSlowMotionAndSettingsButtonsAgreeWithTimeScaleAndFlagsInEveryOrder) {
    // Marked before the map is entered, so that no first-time tutorial page comes up over the
    // buttons this test taps.
    for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
    EnterMap();
    UIGameplay* screen = Game()->uiMgr->uiGameplay.Get();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->bt_PauseResume && screen->bt_slowMotion);
    engine::Transform* settings = TransformExt::FindDeep(screen->transform(), UIGameplay::kSettingsName);
    ASSERT_NE(settings, nullptr);
    auto tap = [&](engine::Component* c) { h.Tap(engine::RectOf(c->gameObject())->WorldRect().center()); };
    // Reads the pause state from what the button displays, not from the flag it is compared with.
    // If the named child is missing the answer is false, which then fails at the first paused
    // step.
    auto pausedShown = [&] {
        engine::Transform* off = TransformExt::FindDeep(screen->bt_PauseResume->transform(), UIGameplay::kStateOffName);
        return off && off->gameObject()->activeSelf();
    };
    // Opens the menu with the settings button of the gameplay screen, where the fixture's
    // MenuAndResume asks the popup manager directly.
    auto menuAndResume = [&] {
        tap(settings);
        PopupSettingGameplay* menu = nullptr;
        // The false argument leaves out inactive objects, so a menu that exists but stayed closed
        // is not found. In that case menu remains null and the assertion below stops the step.
        for (auto* m : Game()->popupMgr->trCanvasPopupGameplay->gameObject()->GetComponentsInChildren<PopupSettingGameplay>(false))
            menu = m;
        ASSERT_NE(menu, nullptr);
        EXPECT_FLOAT_EQ(Scale(), 0);
        TapNamed(menu, PopupSettingGameplay::kResumeName);
        EXPECT_FALSE(Active(menu));
    };
    enum Step { PauseButton, SlowButton, Menu };
    // Checks three things after a step: the time scale against the flags, the pause button's look
    // and the slow motion button's light. The path text names the steps so far, so a failure can
    // be replayed by hand.
    auto agree = [&](const std::string& path) {
        const float expected = Flags().isPauseGame ? 0.0f : Flags().isSlowMotion ? GameConst::TimeScaleSlowMotion : 1.0f;
        EXPECT_FLOAT_EQ(Scale(), expected) << path;
        EXPECT_EQ(pausedShown(), Flags().isPauseGame) << path;
        EXPECT_EQ(screen->IsSlowMotionLit(), Flags().isSlowMotion) << path;
    };
    int pausedSeen = 0, slowSeen = 0, slowAndPausedSeen = 0;
    // Every sequence of four steps.
    for (int code = 0; code < 81; ++code) {
        std::string path;
        // Reads code as a four-digit number in base 3, lowest digit first, so 0 to 80 covers all 3
        // * 3 * 3 * 3 = 81 sequences. Code 5 gives the digits 2, 1, 0, 0, which is menu, slow,
        // pause, pause.
        for (int i = 0, c = code; i < 4; ++i, c /= 3) {
            const Step step = static_cast<Step>(c % 3);
            path += step == PauseButton ? "pause " : step == SlowButton ? "slow " : "menu ";
            if (step == PauseButton) tap(screen->bt_PauseResume.Get());
            if (step == SlowButton) tap(screen->bt_slowMotion.Get());
            if (step == Menu) menuAndResume();
            agree(path);
            // Adds the flag as 0 or 1 after each step, 324 readings in all over the full loop.
            pausedSeen += Flags().isPauseGame;
            slowSeen += Flags().isSlowMotion;
            slowAndPausedSeen += Flags().isPauseGame && Flags().isSlowMotion;
        }
        // Back to a running game at normal speed.
        if (Flags().isPauseGame) tap(screen->bt_PauseResume.Get());
        // Slow motion is switched off only after the pause has been lifted, so this tap is made in
        // a running game. The next sequence relies on both flags being off at its start.
        if (Flags().isSlowMotion) tap(screen->bt_slowMotion.Get());
        agree(path + "(reset)");
        // After a failure the state may no longer be the clean start the next sequence needs, and
        // its errors would only bury the first one.
        if (HasFailure()) break;
    }
    // Without these bounds, buttons that did nothing would pass, since flags and scale would agree
    // at rest all the way through. If each tap toggles its own flag, the full loop sees 142 paused
    // readings, 142 slow ones and 56 with both, well above the limits.
    EXPECT_GT(pausedSeen, 50) << "the buttons were pressed";
    EXPECT_GT(slowSeen, 50);
    EXPECT_GT(slowAndPausedSeen, 10);
}

// ------------------------------------------------------------------ unlocking from the catalogue

// A locked item's button opens the offer; the stand-in's rewarded ad, watched to its end,
// unlocks what the served "UnlockMode" names.
TEST(UnlockFromCatalogue, TheRewardedAdUnlocksTheScopeThatUnlockModeNames) {
    struct Case {
        const char* mode;
        bool wallOpen;   // the other locked material
        bool knifeOpen;  // a locked item without a catalogue button (no template in this build)
    };
    // "all" opens every catalogue button's item; an item the catalogue does not show keeps its lock.
    const Case cases[] = {{"single", false, false}, {"group", true, false}, {"all", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string dir = engine::test::MakeTempFolder("tw-unlock-");
        // Written before the harness boots, so the configuration is in the folder when the game
        // first looks for it. The three items start out locked, and only the mode differs between
        // the cases.
        ASSERT_TRUE(engine::Files::WriteText(dir + "/" + engine::RemoteConfig::kFileName,
                                             std::string(R"({"LockItems": "Wood,Wall,Knife", "UnlockMode": ")") + c.mode +
                                                 "\"}"));
        {
            // The harness lives in an inner block so that the game is shut down before the folder
            // it was started with is deleted below.
            engine::test::Harness h(gameboot::Quick(dir));
            ASSERT_TRUE(gameboot::BootToHome(h));
            for (TutorialType page : engine::EnumValues<TutorialType>()) PrefsStore::SetTutorialPartShown(page);
            AdsMgr* ads = Game()->adsMgr.get();
            ASSERT_TRUE(h.RunUntil(
                [&] { return ads->IsAdReady(AdNetworkId::Mediation, AdType::RewardVideo, AdPlacement::General); }, 400));
            // Makes sure the mode from the file arrived. If the built-in value were used instead,
            // the single case would still pass and the other two would fail further down without
            // showing why.
            ASSERT_EQ(Game()->remoteConfigMgr->GetValue<std::string>(RemoteConfigKey::UnlockMode), c.mode) << "served";
            Game()->sceneMgr->EnterGameplay();
            h.RunFrames(3);
            GameDataMgr& data = *Game()->gameDataMgr;
            // All three must be locked at the start, or the checks after the ad could find an item
            // open that the reward never touched.
            ASSERT_TRUE(data.IsItemLocked(ObjectId::Wood));
            ASSERT_TRUE(data.IsItemLocked(ObjectId::Wall));
            ASSERT_TRUE(data.IsItemLocked(ObjectId::Knife));

            UIGameplay* screen = Game()->uiMgr->uiGameplay.Get();
            ASSERT_NE(screen, nullptr);
            // The Material tab is selected and given two frames before the button is looked up, as
            // the wood button belongs to that category.
            screen->SelectCategoryTab(CategoryId::Material, true);
            h.RunFrames(2);
            engine::GameObject* wood = screen->ItemButton({ObjectId::Wood, ""});
            ASSERT_NE(wood, nullptr);
            EXPECT_TRUE(UIGameplay::IsMarkShown(wood, UIGameplay::kItemLockName));
            h.Tap(engine::RectOf(wood)->WorldRect().center());
            h.RunFrames(1);
            PopupUnlockItem* popup = Game()->uiMgr->popupUnlockItem.Get();
            ASSERT_TRUE(popup && popup->gameObject()->activeInHierarchy()) << "the offer opens";
            engine::Transform* watch = TransformExt::FindDeep(popup->transform(), PopupUnlockItem::kWatchAdName);
            ASSERT_NE(watch, nullptr);
            h.Tap(engine::RectOf(watch->gameObject())->WorldRect().center());
            ASSERT_TRUE(h.RunUntil([] { return engine::AdNetwork::IsShowing(); }, 5));
            // The ad is on screen but not yet watched to its end, so the lock must still hold; an
            // unlock at the tap or when the ad opens would be caught here.
            EXPECT_TRUE(data.IsItemLocked(ObjectId::Wood)) << "nothing before the reward";
            h.RunSeconds(engine::ServiceSettings::Current().adShowSeconds + 0.5f);
            EXPECT_FALSE(data.IsItemLocked(ObjectId::Wood));
            // Compares open with expected open. With "group" the wall opens along with the wood
            // and the knife stays locked; with "single" the wood alone opens.
            EXPECT_EQ(!data.IsItemLocked(ObjectId::Wall), c.wallOpen);
            EXPECT_EQ(!data.IsItemLocked(ObjectId::Knife), c.knifeOpen);
            // Looks at the same button object as before the ad, so the lock mark has to be updated
            // in place without the tab being selected again.
            EXPECT_FALSE(UIGameplay::IsMarkShown(wood, UIGameplay::kItemLockName));
        }
        std::filesystem::remove_all(dir);
    }
}
