#pragma once
// What one rewarded unlock opens, as the remote value "UnlockMode" names it (lower case).
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(UnlockMode, single = 0, group = 1, all = 2)

}  // namespace Tumblewick
