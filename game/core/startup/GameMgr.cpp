/*
 * Starts the game from one persistent root object and runs delayed calls for the rest of the
 * program. Waking builds the managers, links them, then starts two routines: one waits for the
 * network, the other waits for the app-open advertisement or its time-out and then sets the
 * pending count to 0, which leads to the home screen. Real-time delays go to the engine's timers,
 * while game-time and end-of-frame delays are routines on the root. The function links look up the
 * static instance at each call, because the root may be gone by then.
 */
#include "game/core/startup/GameMgr.h"
#include <cmath>
#include <exception>
#include "game/services/AdNetworkId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdType.h"
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/utils/GameConst.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/TimedRoutines.h"
#include "game/core/startup/TutorialType.h"
#include "game/mods/maps/SaveLoadMapMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/io/Files.h"
#include "engine/render/Screen.h"
#include "engine/serial/Number.h"
#include "engine/services/PlatformServices.h"
#include "engine/tween/Tween.h"
#include "game/services/AdsTimeTracker.h"

namespace Tumblewick {
namespace {

void Constructed(const char* name) { engine::Log::Info(std::string("Start-up: ") + name + " ready"); }

// A callback of a delayed call: a throw is logged and goes no further.
void RunGuarded(const std::function<void()>& callback, const char* what) {
    // An empty callback is accepted here, so a DelayTask without one still reaches its done state.
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(what) + " callback threw: " + e.what());
    } catch (...) {
        engine::Log::Error(std::string(what) + " callback threw");
    }
}

}  // namespace

GameMgr::GameMgr() = default;

// Runs before the members are destroyed, so links called while the managers go down already find
// instance null. The comparison keeps a removed second copy from clearing the first one's pointer.
GameMgr::~GameMgr() {
    if (instance == this) instance = nullptr;
}

void GameMgr::OnCreated() {
    if (instance && instance != this) {
        // The root exists once per run; a second copy (the main scene loaded again) goes.
        engine::Log::Warning("A second GameMgr was created; it is removed and the first one kept", gameObject());
        // This copy returns before building managers, so its manager pointers stay null; the flag
        // makes the quit and background handlers ignore it.
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    // 1-3: the root, the mob-file folder, survival across scene changes.
    instance = this;
    GameConst::PathSaveModFile = engine::Files::DataPath(GameConst::ModFileFolder);
    engine::DontDestroyOnLoad(gameObject());
    // 4: the managers.
    ConstructManagers();
    // Linking waits until every manager is built, because links also point forward: adsMgr needs
    // remoteConfigMgr, which is made three steps later.
    LinkManagers();
    // 5-7
    AdsTimeTracker::markTimeEnterGame = static_cast<float>(engine::Time::time());
    Setresolution(1);
    StartCoroutine(NetworkWatcher());
    // 8: a player who has seen the whole tutorial is not shown its first pages again.
    if (PrefsStore::IsTutorialShown()) ApplyTutorialFlags();
    // 9-12
    _totalLoadAsync = 1;
    // Counted before the wait for the advertisement, so a run closed during loading still counts
    // as a session.
    PrefsStore::Add<int>(PrefKey::SessionPlay, 1);
    if (popupMgr->ObjectLoading) popupMgr->ObjectLoading->SetActive(true);
    StartCoroutine(WaitAppOpen(kDelayEnter));
    // 13-15
    prefabMgr->Preload();
    // The live world is switched on after the managers are linked and the templates preloaded, so
    // both are in place when its objects wake.
    if (gameplayObject) gameplayObject->SetActive(true);
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    engine::Log::Info("Start-up: session " + engine::FormatInt(PrefsStore::Get<int>(PrefKey::SessionPlay)) +
                      ", waiting for the app-open advertisement");
}

// The order matches the member declarations in the header. Members are destroyed in reverse, so a
// manager held only by the root goes before the earlier ones it may use; keep both lists in step.
void GameMgr::ConstructManagers() {
    generalVariables = std::make_unique<GeneralVariables>(this);
    Constructed("generalVariables");
    popupMgr = std::make_unique<PopupMgr>(this);
    Constructed("popupMgr");
    audioMgr = std::make_unique<AudioMgr>(this);
    Constructed("audioMgr");
    prefabMgr = std::make_unique<PrefabMgr>(this);
    Constructed("prefabMgr");
    sceneMgr = std::make_unique<SceneMgr>(this);
    Constructed("sceneMgr");
    gameEvents = std::make_unique<GameEvents>(this);
    Constructed("gameEvents");
    adsMgr = std::make_unique<AdsMgr>(this);
    Constructed("adsMgr");
    gameDataMgr = std::make_unique<GameDataMgr>(this);
    Constructed("gameDataMgr");
    uiMgr = std::make_unique<UIMgr>(this);
    Constructed("uiMgr");
    remoteConfigMgr = std::make_unique<RemoteConfigMgr>(this);
    Constructed("remoteConfigMgr");
    spriteMgr = std::make_unique<SpriteMgr>(this);
    Constructed("spriteMgr");
    saveLoadMapMgr = std::make_shared<SaveLoadMapMgr>(this);
    Constructed("saveLoadMapMgr");
}

void GameMgr::LinkManagers() {
    // Every link answers through instance, so a manager that outlives the root asks nobody.
    audioMgr->links.delayAction = [](float seconds, std::function<void()> action) {
        // With the root gone, the action still goes to the same real-time timers that DelayAction
        // uses, so it is not lost.
        if (instance) instance->DelayAction(seconds, std::move(action));
        else engine::Timers::After(seconds, std::move(action));
    };
    prefabMgr->links.gameDataMgr = gameDataMgr.get();
    // The events get the addresses of the flags, not copies, and so see every later change. The
    // addresses hold only while this GeneralVariables object lives.
    gameEvents->links.isPauseGame = &generalVariables->isPauseGame;
    gameEvents->links.isSlowMotion = &generalVariables->isSlowMotion;
    gameEvents->links.showBannerAd = [] {
        if (instance && instance->adsMgr)
            instance->adsMgr->ShowAd(AdNetworkId::Mediation, AdType::Banner, AdPlacement::General);
    };
    // A plain pointer to an object the root owns; OnDestroyed clears it.
    PrefsStore::eventHub = gameEvents.get();
    AutoDespawnLeaveGame::eventHubSource = [] { return instance ? instance->gameEvents.get() : nullptr; };

    adsMgr->links.remoteConfigMgr = remoteConfigMgr.get();
    // Once this mark is set, the next return from the background shows no app-open advertisement;
    // OnAppBackground then resets it.
    adsMgr->links.markLeaveForAds = [] {
        if (instance) instance->generalVariables->causeLeaveGame = LeaveCause::ShowAds;
    };
    adsMgr->links.markAdsShowOverlay = [] {
        if (instance) instance->generalVariables->isAdsShowOverlay = true;
    };
    // Runs in game time as a routine on the root, and unlike the audio link it drops the action
    // when the root is gone.
    adsMgr->links.delayAction = [](float seconds, std::function<void()> action) {
        if (instance) instance->DelayActionUseCoroutine(seconds, std::move(action));
    };

    const GameDataMgr::RemoteValues builtIn = GameDataMgr::BuiltInRemoteValues();
    // Builds a getter that chooses its source at each call, so values fetched later are picked up
    // without linking again. Key and fallback are captured by value because the getter outlives
    // this function.
    auto text = [](RemoteConfigKey key, std::function<std::string()> fallback) {
        return [key, fallback] {
            return instance && instance->remoteConfigMgr ? instance->remoteConfigMgr->Get<std::string>(key) : fallback();
        };
    };
    gameDataMgr->remote.itemLock = text(RemoteConfigKey::ItemLock, builtIn.itemLock);
    gameDataMgr->remote.newItems = text(RemoteConfigKey::NewItem, builtIn.newItems);
    gameDataMgr->remote.hideItemAndroid = text(RemoteConfigKey::HideItemAndroid, builtIn.hideItemAndroid);
    gameDataMgr->remote.hideItemIOS = text(RemoteConfigKey::HideItemIOS, builtIn.hideItemIOS);
    gameDataMgr->remote.unlockDuration = [fallback = builtIn.unlockDuration] {
        return instance && instance->remoteConfigMgr ? instance->remoteConfigMgr->Get<double>(RemoteConfigKey::UnlockDuration)
                                                     : fallback();
    };
}

// Marks nine pages as seen. Repeating it at every start is harmless, since a page's flag is only
// the presence of its key.
void GameMgr::ApplyTutorialFlags() {
    for (TutorialType page : {TutorialType::DropItem, TutorialType::HoldAndUseMiniBar, TutorialType::ShowMenuAction,
                              TutorialType::HumanHoldWeapon, TutorialType::MultilSelect, TutorialType::HumanAutoAttack,
                              TutorialType::UseConnectTool, TutorialType::ResizeObject, TutorialType::UsePower})
        PrefsStore::SetTutorialPartShown(page);
}

// Each write of 0 runs the completion again, so it should be written once per start-up.
void GameMgr::SetReportLoadAsyncDone(int value) {
    _totalLoadAsync = value;
    if (value == 0) CompleteStartup();
}

void GameMgr::CompleteStartup() {
    if (gameplayObject) gameplayObject->SetActive(true);
    // The key's presence is the flag, so it stays absent until a start-up has completed for the
    // first time.
    if (!PrefsStore::Get<bool>(PrefKey::FirstPlay)) PrefsStore::Set<bool>(PrefKey::FirstPlay, true);
    // Set before EnterHome, so code run by that call already sees the start-up as complete.
    startupComplete_ = true;
    engine::Log::Info("Start-up: complete, entering the home screen");
    sceneMgr->EnterHome();
}

// Below 1080 wide the scaled size is used: 720 x 1600 at 0.5 gives 360 x 800. From 1080 up the
// width is capped: 1440 x 3200 at 1 gives 1080 x 2400.
void GameMgr::ComputeRenderSize(int screenWidth, int screenHeight, float scale, int& renderWidth, int& renderHeight) {
    const double w = static_cast<double>(screenWidth) * scale;
    const double h = static_cast<double>(screenHeight) * scale;
    if (w < kMaxRenderWidth) {
        renderWidth = static_cast<int>(std::lround(w));
        renderHeight = static_cast<int>(std::lround(h));
        return;
    }
    renderWidth = kMaxRenderWidth;
    // The scale drops out here, as the height follows from the screen's own proportions. A screen
    // width of 0 never reaches this division, because its scaled width is 0 and takes the branch
    // above.
    renderHeight = static_cast<int>(std::lround(static_cast<double>(screenHeight) * kMaxRenderWidth / screenWidth));
}

// The test is written as !(scale > 0) so that NaN is refused along with zero and negative values;
// infinity needs the separate isfinite check.
void GameMgr::Setresolution(float scale) {
    // The engine's loop already runs at kTargetFrameRate (its configured rate); it offers no
    // switch to change the rate while running.
    if (!(scale > 0) || !std::isfinite(scale)) {
        engine::Log::Warning("Setresolution: the scale must be a positive number");
        return;
    }
    int width = 0, height = 0;
    ComputeRenderSize(engine::Screen::width(), engine::Screen::height(), scale, width, height);
    // A very small scale can round a side to 0, as 1000 x 0.0001 does; the current resolution is
    // then kept.
    if (width < 1 || height < 1) return;
    // On the desktop the player's own window choice stands: the size is applied in the
    // current window mode instead of forcing full screen.
    if (width != engine::Screen::width() || height != engine::Screen::height())
        engine::Screen::SetResolution(width, height, engine::Screen::fullScreen());
}

// Polls once per frame and ends after the first success, so a connection lost later does not start
// these services again.
engine::Routine GameMgr::NetworkWatcher() {
    while (!engine::PlatformServices::IsNetworkReachable()) co_await engine::NextFrame();
    engine::Log::Info("Start-up: the network is reachable; starting remote configuration and advertising");
    remoteConfigMgr->Fetch();
    adsMgr->InitNetwork(AdNetworkId::Mediation);
}

engine::Routine GameMgr::WaitAppOpen(float delayEnter) {
    // Even if an advertisement is ready at once, this wait lets OnCreated finish, Preload
    // included, before the home screen is entered.
    co_await engine::NextFrame();
    float elapsed = 0;
    while (!adsMgr->IsAdReady(AdNetworkId::Mediation, AdType::OpenApp, AdPlacement::General)) {
        elapsed += engine::Time::deltaTime();
        // The comparison is strict: with frames of 0.5 s and a limit of 3.5 s, the seventh frame
        // reaches 3.5 and waits on, and the eighth ends the loop.
        if (elapsed > delayEnter) break;
        co_await engine::NextFrame();
    }
    // The home screen is entered while the loading overlay is still up, so the switch happens
    // behind it. The advertisement is requested last, also after a time-out.
    SetReportLoadAsyncDone(0);
    if (popupMgr->ObjectLoading) popupMgr->ObjectLoading->SetActive(false);
    adsMgr->ShowAd(AdNetworkId::Mediation, AdType::OpenApp, AdPlacement::General);
}

void GameMgr::DelayAction(float timedelay, std::function<void()> callback) {
    if (!callback) return;
    // The timers log a callback that throws and still run the others.
    engine::Timers::After(timedelay, std::move(callback));
}

// The timer's lambda shares ownership of the state, so it stays valid even if the caller drops the
// returned pointer.
std::shared_ptr<DelayTaskState> GameMgr::DelayTask(float timedelay, std::function<void()> callback) {
    auto task = std::make_shared<DelayTaskState>();
    engine::Timers::After(timedelay, [task, callback = std::move(callback)] {
        RunGuarded(callback, "DelayTask");
        // Reached even when the callback throws, because RunGuarded absorbs the exception;
        // otherwise a routine waiting on the task would never continue.
        task->done = true;
    });
    return task;
}

engine::RoutineHandle GameMgr::DelayActionUseCoroutine(float timedelay, std::function<void()> callback) {
    // Refused up front, so the caller gets an empty handle and no routine is started.
    if (!callback) {
        engine::Log::Error("DelayActionUseCoroutine needs a callback", gameObject());
        return {};
    }
    return StartCoroutine(AfterGameSeconds(timedelay, std::move(callback)));
}

// An empty callback is allowed here: the routine waits for the end of the frame and then does
// nothing.
void GameMgr::WaitEndOfFrame(std::function<void()> callback) { StartCoroutine(RunAtEndOfFrame(std::move(callback))); }

void GameMgr::DelayActionFixedUpdate(std::function<void()> callback) {
    if (!callback) {
        engine::Log::Error("DelayActionFixedUpdate needs a callback", gameObject());
        return;
    }
    StartCoroutine(RunAtEndOfFrame(std::move(callback)));
}

engine::RoutineHandle GameMgr::StartCountDownt(float interval, float deltatime, std::function<void(float)> callbackStep,
                                               std::function<void()> callbackDone) {
    // Written as a negated comparison so that NaN is refused too. The interval is passed on
    // unchecked.
    if (!(deltatime > 0) || !std::isfinite(deltatime)) {
        // A step of 0 or less would never bring the count to 0.
        engine::Log::Error("StartCountDownt: the step must be above 0 seconds", gameObject());
        return {};
    }
    return StartCoroutine(CountDownGameSeconds(interval, deltatime, std::move(callbackStep), std::move(callbackDone)));
}

void GameMgr::LoadObjectAsync(const std::string& path, LoadDoneCallback callbackLoadDone) {
    StartCoroutine(RunLoad(path, std::move(callbackLoadDone)));
}

void GameMgr::GameStopCoroutine(engine::RoutineHandle handle) { StopCoroutine(handle); }

// This also ends WaitAppOpen, so a call before start-up completes leaves the pending count at 1
// and the home screen is not entered by that routine.
void GameMgr::GameStopAllCoroutine(engine::RoutineHandle) { StopAllCoroutines(); }

engine::Routine GameMgr::RunAtEndOfFrame(std::function<void()> callback) {
    co_await engine::EndOfFrame();
    if (callback) callback();
}

// The path is taken by value because the routine continues in later frames, when the string passed
// to LoadObjectAsync may no longer exist.
engine::Routine GameMgr::RunLoad(std::string path, LoadDoneCallback callbackLoadDone) {
    auto request = engine::Resources::LoadAsync<engine::GameObject>(path);
    while (!request->isDone()) co_await engine::NextFrame();
    if (callbackLoadDone) callbackLoadDone(request);
}

void GameMgr::OnDestroyed() {
    if (instance != this) return;
    // The hub is cleared only if it is still this root's, so one set by someone else is left
    // alone. Without this, PrefsStore would keep a pointer to events that are destroyed with the
    // root.
    if (PrefsStore::eventHub == gameEvents.get()) PrefsStore::eventHub = nullptr;
    instance = nullptr;
}

void GameMgr::OnAppQuit() {
    // The managers may not exist yet, and a second copy must not add its time to the total.
    if (duplicate_ || !generalVariables) return;
    const float played = static_cast<float>(engine::Time::time()) - generalVariables->markTimeEnterGame;
    engine::Log::Info("Play time of this run: " + engine::FormatFloat(played) + " s");
    // Adds this run to the stored total: with 100 s stored, a start mark of 2 and a clock of 62,
    // the run counts 60 and the total becomes 160.
    PrefsStore::SetTotalTimePlay(PrefsStore::GetTotalTimePlay() + played);
}

void GameMgr::OnAppBackground(bool background) {
    // Only the return to the foreground matters; going to the background leaves the recorded cause
    // untouched.
    if (background || duplicate_ || !generalVariables) return;
    if (generalVariables->causeLeaveGame == LeaveCause::None) {
        try {
            adsMgr->ShowAd(AdNetworkId::Mediation, AdType::OpenApp, AdPlacement::General);
        } catch (...) {
            // A failed app-open request on the way back changes nothing for the player.
        }
    }
    // Reset on every return, so a cause suppresses one advertisement only: after ShowAds the first
    // return is quiet, and the next one requests the advertisement unless a new cause was set.
    generalVariables->causeLeaveGame = LeaveCause::None;
}

TW_REGISTER_COMPONENT(GameMgr)

}  // namespace Tumblewick
