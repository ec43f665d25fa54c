/*
 * Stores the owner; the screen references start out empty.
 */
#include "game/core/startup/UIMgr.h"

namespace Tumblewick {

UIMgr::UIMgr(GameMgr* owner) : gameMgr(owner) {}

}  // namespace Tumblewick
