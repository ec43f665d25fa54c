#pragma once
// The shipped maps, one template each.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(MapSlot, Map1, Map2, Map3, Map4, Map5)

}  // namespace Tumblewick
