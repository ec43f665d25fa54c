#pragma once
// The catalogue categories, one tab each in the item menus.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(CategoryId, Living, Stabbing, FireArm, Explosive, Material, Power, Tool, Chemical, Vehicle, Clothes, Mechanics)

}  // namespace Tumblewick
