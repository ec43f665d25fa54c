#pragma once
// The root of the game: one scene object of the main scene carries it and survives every
// scene change, so there is exactly one for the whole run, reached as GameMgr::instance.
//
// When it wakes it builds the game's managers in a fixed order (a later one may use an
// earlier one, never the reverse) and runs the start-up: render settings, the network
// watcher that starts remote configuration and advertising once the device is online, the
// tutorial flags, the loading overlay, the wait for the app-open advertisement (3.5 s at
// most), the object templates, and finally the home screen.
//
// It also runs the shared delayed calls. They all run on the root object, so they outlive
// whoever asked for them:
//   GameMgr::instance->DelayAction(2, [] { ... });                 // real time, runs while paused
//   auto h = GameMgr::instance->DelayActionUseCoroutine(1, cb);    // game time, can be stopped
//   GameMgr::instance->StartCountDownt(3, 1, onStep, onDone);      // steps report 2, 1, 0
#include <functional>
#include <memory>
#include <string>
#include "game/core/assets/AudioMgr.h"
#include "game/core/data/GameDataMgr.h"
#include "game/core/events/GameEvents.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/assets/PrefabMgr.h"
#include "game/services/RemoteConfigMgr.h"
#include "game/core/startup/SceneMgr.h"
#include "game/core/assets/SpriteMgr.h"
#include "game/core/startup/UIMgr.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "game/services/AdsMgr.h"

namespace Tumblewick {

class GameplayMgr;
class SaveLoadMapMgr;
class TutorialMgr;
class NotificationMgr;
class ServerMgr;
class MaterialMgr;

// What DelayTask returns: a routine can co_await it; isDone() once the callback has run.
class DelayTaskState {
public:
    bool isDone() const { return done; }
    bool done = false;
};

class GameMgr : public engine::Component {
public:
    TW_COMPONENT(GameMgr, gameplayObject, mainCamera)

    // The app-open wait's time-out (seconds of game time).
    static constexpr float kDelayEnter = 3.5f;
    static constexpr int kTargetFrameRate = 90;
    static constexpr int kMaxRenderWidth = 1080;
    // Room the value-animation service is asked for.
    static constexpr int kTweenCapacity = 900;
    static constexpr int kSequenceCapacity = 500;

    static inline GameMgr* instance = nullptr;

    GameMgr();
    ~GameMgr() override;

    // --- set in the main scene ---
    // Root of the live world; inactive in the scene until start-up switches it on.
    engine::Ref<engine::GameObject> gameplayObject;
    engine::Ref<engine::Camera> mainCamera;
    // The live world, on the "Gameplay" object; it registers itself here when it wakes.
    engine::Ref<GameplayMgr> gameplayMgr;

    // --- built at start-up, in this order ---
    std::unique_ptr<GeneralVariables> generalVariables;
    std::unique_ptr<PopupMgr> popupMgr;
    std::unique_ptr<AudioMgr> audioMgr;
    std::unique_ptr<PrefabMgr> prefabMgr;
    std::unique_ptr<SceneMgr> sceneMgr;
    std::unique_ptr<GameEvents> gameEvents;
    std::unique_ptr<AdsMgr> adsMgr;
    std::unique_ptr<GameDataMgr> gameDataMgr;
    std::unique_ptr<UIMgr> uiMgr;
    std::unique_ptr<RemoteConfigMgr> remoteConfigMgr;
    std::unique_ptr<SpriteMgr> spriteMgr;
    // The saved-map manager (GameplayMgr::SavecurrentMap and LoadMap use it).
    std::shared_ptr<SaveLoadMapMgr> saveLoadMapMgr;
    // Start-up leaves these four empty and nothing reaches a manager through them.
    TutorialMgr* tutorialMgr = nullptr;
    NotificationMgr* notificationMgr = nullptr;
    ServerMgr* serverMgr = nullptr;
    MaterialMgr* materialMgr = nullptr;

    // Start-up loads still pending. Writing 0 completes the start-up (the live world on, the
    // FirstPlay flag, the home screen); any other value is only stored.
    int ReportLoadAsyncDone() const { return _totalLoadAsync; }
    void SetReportLoadAsyncDone(int value);
    // The home screen has been entered by the start-up.
    bool isStartupComplete() const { return startupComplete_; }

    // Frame rate 90 and the render size: scale x the screen, at most 1080 wide with the
    // height in proportion.
    static void Setresolution(float scale);
    // The render size Setresolution picks for a screen of width x height.
    static void ComputeRenderSize(int screenWidth, int screenHeight, float scale, int& renderWidth,
                                  int& renderHeight);

    // --- delayed calls (every routine runs on the root object) ---
    // After timedelay seconds of real time (runs while paused; 0 runs at once). A callback
    // that throws is logged and harms no other delayed call.
    void DelayAction(float timedelay, std::function<void()> callback);
    // The same; the task is done once the callback has run.
    std::shared_ptr<DelayTaskState> DelayTask(float timedelay, std::function<void()> callback);
    // After timedelay seconds of game time (frozen while the time scale is 0); stop the handle
    // to cancel. The callback must be given.
    engine::RoutineHandle DelayActionUseCoroutine(float timedelay, std::function<void()> callback);
    // At the end of the current frame, after drawing.
    void WaitEndOfFrame(std::function<void()> callback);
    // The same wait as WaitEndOfFrame (the end of the frame, not a physics step). The callback
    // must be given.
    void DelayActionFixedUpdate(std::function<void()> callback);
    // remaining = interval; while remaining > 0: remaining -= deltatime, wait deltatime game
    // seconds, callbackStep(remaining); then callbackDone. deltatime must be above 0: any other
    // value is refused (logged, nothing runs, empty handle).
    engine::RoutineHandle StartCountDownt(float interval, float deltatime, std::function<void(float)> callbackStep,
                                          std::function<void()> callbackDone);
    // Loads the template at path asynchronously and calls back with the finished request (its
    // asset is null when the path names no template).
    using LoadDoneCallback = std::function<void(std::shared_ptr<engine::LoadRequest<engine::GameObject>>)>;
    void LoadObjectAsync(const std::string& path, LoadDoneCallback callbackLoadDone);
    void GameStopCoroutine(engine::RoutineHandle handle);
    // Every routine on the root object, the start-up and pending game-time delays included;
    // real-time delays still fire. The argument is ignored.
    void GameStopAllCoroutine(engine::RoutineHandle ignored = {});

    void OnCreated() override;
    void OnDestroyed() override;
    void OnAppQuit() override;
    void OnAppBackground(bool background) override;

private:
    void ConstructManagers();
    void LinkManagers();
    void ApplyTutorialFlags();
    void CompleteStartup();
    engine::Routine NetworkWatcher();
    engine::Routine WaitAppOpen(float delayEnter);
    static engine::Routine RunAtEndOfFrame(std::function<void()> callback);
    static engine::Routine RunLoad(std::string path, LoadDoneCallback callbackLoadDone);

    int _totalLoadAsync = 0;
    bool startupComplete_ = false;
    bool duplicate_ = false;
};

}  // namespace Tumblewick
