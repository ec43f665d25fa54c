#pragma once
// The ad networks the advertising manager keeps one wrapper for. Every request the game
// makes names Mediation; the Admob entry is an inert wrapper.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(AdNetworkId, Admob = 0, Mediation = 1)

}  // namespace Tumblewick
