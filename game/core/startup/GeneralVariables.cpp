/*
 * Starts a run's shared values at their defaults and stamps the game clock.
 */
#include "game/core/startup/GeneralVariables.h"
#include "engine/core/Time.h"

namespace Tumblewick {

GeneralVariables::GeneralVariables(GameMgr* owner)
    : gameMgr(owner), markTimeEnterGame(static_cast<float>(engine::Time::time())) {}

}  // namespace Tumblewick
