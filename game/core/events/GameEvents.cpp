/*
 * The hub subscribes its own pause, resume and restart handlers while it is being built, so they
 * run before those added later. They reach outside through links, where an unset entry is skipped.
 */
#include "game/core/events/GameEvents.h"
#include "game/core/utils/GameConst.h"
#include "game/core/utils/GameUtils.h"
#include "engine/io/Prefs.h"

namespace Tumblewick {

GameEvents::GameEvents(GameMgr* owner) : gameMgr(owner) { SubscribeOwnHandlers(); }

void GameEvents::SubscribeOwnHandlers() {
    // The handlers capture this, which holds because the hub cannot be copied or moved.
    onPauseGame.Add([this] { HandlePauseGame(); });
    onResumeGame.Add([this] { HandleResumeGame(); });
    onRestart.Add([this] { HandleRestart(); });
}

void GameEvents::HandlePauseGame() {
    if (links.isPauseGame) *links.isPauseGame = true;
    GameUtils::SetTimeScale(0);
    // A paused game may be left for good: every preference is on disk before the pause shows.
    engine::Prefs::Flush();
}

void GameEvents::HandleResumeGame() {
    if (links.isPauseGame) *links.isPauseGame = false;
    // Read at resume time, so slow motion switched on or off during the pause counts.
    const bool slow = links.isSlowMotion && *links.isSlowMotion;
    GameUtils::SetTimeScale(slow ? GameConst::TimeScaleSlowMotion : 1.0f);
}

void GameEvents::HandleRestart() {
    if (links.isPauseGame) *links.isPauseGame = false;
    GameUtils::SetTimeScale(1);
    if (links.showBannerAd) links.showBannerAd();
}

}  // namespace Tumblewick
