/*
 * Carries out the switch between home and gameplay. Each entry first resets the time scale, then
 * arranges canvases and screens, replaces the back-key watcher and finally calls the world link,
 * so the world changes only after the interface is in place. The watchers are static routines that
 * use no member of this class; the handles kept here serve only to stop them.
 */
#include "game/core/startup/SceneMgr.h"
#include "game/core/startup/CanvasType.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/utils/GameUtils.h"
#include "game/core/startup/GeneralVariables.h"
#include "game/core/startup/PopupMgr.h"
#include "game/core/startup/UIType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/FilePicker.h"
#include "game/services/AdsTimeTracker.h"

namespace Tumblewick {

SceneMgr::SceneMgr(GameMgr* owner) : gameMgr(owner) {}

void SceneMgr::EnterHome() {
    GameUtils::SetTimeScale(1);
    PopupMgr* popups = gameMgr->popupMgr.get();
    popups->ShowHomeCanvases();
    popups->HideGameplayCanvases();
    popups->ShowUI(UIType::UIHome, CanvasType::CanvasMainHome);
    popups->HideUI(UIType::UIGameplay);
    popups->HideUI(UIType::UITutorial);
    popups->HideUI(UIType::UISaveLoad);
    // Both watchers are stopped before the new one starts; otherwise entering home twice would
    // leave two routines reading the key.
    StopWatchers();
    corouCheckInputHome = gameMgr->StartCoroutine(CheckInputHome());
    if (worldLinks.resetGame) worldLinks.resetGame();
}

void SceneMgr::EnterGameplay() {
    GameUtils::SetTimeScale(1);
    // Marks the entry on the game clock, as if an advertisement had just been shown.
    AdsTimeTracker::lastTimeShowInter = static_cast<float>(engine::Time::time());
    PopupMgr* popups = gameMgr->popupMgr.get();
    popups->ShowGameplayCanvases();
    popups->HideHomeCanvases();
    popups->HideUI(UIType::UIHome);
    // Entering again while playing keeps one gameplay screen: the shown copy goes back first.
    popups->HideUI(UIType::UIGameplay);
    popups->ShowUI(UIType::UIGameplay, CanvasType::CanvasGameplay);
    StopWatchers();
    corouCheckInputGameplay = gameMgr->StartCoroutine(CheckInputGameplay());
    // The map index is read at the moment of entry, so it has to be chosen before this method is
    // called.
    if (worldLinks.enterGame) worldLinks.enterGame(gameMgr->generalVariables->mapSelected);
}

void SceneMgr::StopWatchers() {
    // Stopping clears the handle; the fields keep theirs (a finished handle stops nothing).
    engine::RoutineHandle home = corouCheckInputHome;
    // Copies are passed because stopping changes the handle it is given.
    engine::RoutineHandle gameplay = corouCheckInputGameplay;
    gameMgr->StopCoroutine(home);
    gameMgr->StopCoroutine(gameplay);
}

bool SceneMgr::IsBackKeyDown() {
    return engine::Input::GetBackKeyDown() && !engine::AdNetwork::IsShowing() && !engine::FilePicker::IsOpen();
}

engine::Routine SceneMgr::CheckInputHome() {
    co_await engine::Seconds(kBackKeyGrace);
    while (true) {
        if (IsBackKeyDown()) {
            engine::Log::Info("Back key on the home screen: quitting");
            engine::Engine::Get().Quit();
        }
        // Hands control back after each check; without it the loop would never let the frame
        // finish.
        co_await engine::NextFrame();
    }
}

engine::Routine SceneMgr::CheckInputGameplay() {
    co_await engine::Seconds(kBackKeyGrace);
    while (true) {
        // The back key does nothing during gameplay; the watcher only keeps its place.
        co_await engine::NextFrame();
    }
}

}  // namespace Tumblewick
