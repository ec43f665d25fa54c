#pragma once
// The game's currencies (one, shown by its icon).
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(CurrencyType, Gold)

}  // namespace Tumblewick
