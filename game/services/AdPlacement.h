#pragma once
// Where in the game an advertisement is asked for; it selects the ad unit.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(AdPlacement, General = 0)

}  // namespace Tumblewick
