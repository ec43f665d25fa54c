/*
 * Runs the loading scene: starting settles the target and runs the entry action, a coroutine waits
 * and then requests the scene, and disabling runs the exit action.
 */
#include "game/core/startup/LoadingMgr.h"
#include "engine/core/Log.h"
#include "engine/resources/SceneLoader.h"

namespace Tumblewick {

void LoadingMgr::OnStarted() {
    // Filled in before the entry action runs, so that action can still replace the name; the
    // routine reads it only after its wait.
    if (targetSceneName.empty()) targetSceneName = kMainSceneName;
    if (actionInScene) actionInScene();
    StartCoroutine(LoadRoutine());
}

void LoadingMgr::OnDisabled() {
    if (actionOutScene) actionOutScene();
}

engine::Routine LoadingMgr::LoadRoutine() {
    co_await engine::Seconds(timeFakeLoading);
    auto request = engine::SceneLoader::LoadSceneAsync(targetSceneName);
    // Ends when the loading scene goes away with this component.
    while (true) {
        co_await engine::NextFrame();
        if (request->isDone() && !request->succeeded()) {
            engine::Log::Error("Loading: the scene \"" + targetSceneName + "\" could not be opened", gameObject());
            co_return;
        }
    }
}

}  // namespace Tumblewick

TW_REGISTER_COMPONENT(Tumblewick::LoadingMgr)
