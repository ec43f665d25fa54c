#pragma once
// Opens the game in a test the way the program does: the loading scene (which leads into the
// main scene), or the main scene straight away, and runs it until the home screen is up.
#include <functional>
#include <string>
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/LoadingMgr.h"
#include "engine/core/Time.h"
#include "engine/resources/SceneLoader.h"
#include "engine/services/AdNetwork.h"
#include "support/Harness.h"

namespace gameboot {

inline Tumblewick::GameMgr* Game() { return Tumblewick::GameMgr::instance; }

inline bool HomeIsUp() { return Game() && Game()->isStartupComplete(); }

// The main scene, as the loading scene would open it (the root wakes inside this call).
inline bool OpenMain() { return engine::SceneLoader::LoadSceneNow(Tumblewick::LoadingMgr::kMainSceneName); }

// The loading scene with its static settings cleared (or set to the actions given). Every boot
// clears them too (the game's boot reset), so nothing a test sets reaches the next one.
inline bool OpenLoading(std::function<void()> actionIn = nullptr, std::function<void()> actionOut = nullptr) {
    Tumblewick::LoadingMgr::targetSceneName.clear();
    Tumblewick::LoadingMgr::actionInScene = std::move(actionIn);
    Tumblewick::LoadingMgr::actionOutScene = std::move(actionOut);
    return engine::SceneLoader::LoadSceneNow(Tumblewick::LoadingMgr::kLoadingSceneName);
}

// Runs until the start-up has entered the home screen; false when it did not within the
// frames given (the time-out is 3.5 s, 175 frames at the harness's 0.02 s).
inline bool RunToHome(engine::test::Harness& h, int maxFrames = 400) { return h.RunUntil(HomeIsUp, maxFrames); }

// The main scene with the home screen up.
inline bool BootToHome(engine::test::Harness& h) { return OpenMain() && RunToHome(h); }

// The ad stand-in fills app-open ads at once (from now on, across restarts too) and has one
// loaded before the game starts.
inline bool PreloadAppOpenAd(engine::test::Harness& h) {
    h.SetAdFill(engine::AdFormat::AppOpen, true);
    h.SetAdLoadDelay(engine::AdFormat::AppOpen, 0);
    engine::AdNetwork::Load(engine::AdFormat::AppOpen);
    return h.RunUntil([] { return engine::AdNetwork::IsReady(engine::AdFormat::AppOpen); }, 10);
}

// Harness settings for tests that take no pictures.
inline engine::test::HarnessOptions Quick(std::string dataDir = {}) {
    engine::test::HarnessOptions o;
    o.renderer = "null";
    o.dataDir = std::move(dataDir);
    return o;
}

}  // namespace gameboot
