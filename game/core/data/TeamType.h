#pragma once
// The sides a human can be on; None is no side. Shown by a flag over the human.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(TeamType, Red, Green, Yellow, None)

}  // namespace Tumblewick
