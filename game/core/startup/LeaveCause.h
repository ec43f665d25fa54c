#pragma once
// Why the player last left the application: the return from the background shows an app-open
// advertisement only when the game itself did not send the player away.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(LeaveCause, None = 0, RateGame = 1, ShowAds = 2)

}  // namespace Tumblewick
