/*
 * Puts the game's static state back to its starting values. A file-level hook object, built during
 * static initialisation, hands Reset to the engine's boot sequence, so no game code here calls it.
 */
#include "game/core/startup/GameStatics.h"
#include "game/core/effects/AutoDespawnLeaveGame.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/prefs/PrefsStore.h"
#include "game/core/startup/GameMgr.h"
#include "game/core/startup/LoadingMgr.h"
#include "game/core/utils/GameConst.h"
#include "game/services/AdsTimeTracker.h"
#include "engine/core/BootHooks.h"

namespace Tumblewick {

void GameStatics::Reset() {
    ObjectPool::Clear();
    GameConst::itemsLiving.clear();
    GameConst::humansId.clear();
    GameConst::PathSaveModFile.clear();
    AdsTimeTracker::ResetMarks();
    LoadingMgr::targetSceneName.clear();
    // Assigning null empties the std::function and releases whatever its callable had captured.
    LoadingMgr::actionInScene = nullptr;
    LoadingMgr::actionOutScene = nullptr;
    GameMgr::instance = nullptr;
    PrefsStore::eventHub = nullptr;
    AutoDespawnLeaveGame::eventHubSource = nullptr;
}

namespace {
const engine::BootHook registered("game statics", &GameStatics::Reset);
}  // namespace

}  // namespace Tumblewick
