#pragma once
// The advertisement formats: a banner, a full-screen ad between actions, a rewarded video and
// the full-screen ad shown at start-up and on return to the foreground.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(AdType, Banner = 0, Interstitial = 1, RewardVideo = 2, OpenApp = 3)

}  // namespace Tumblewick
