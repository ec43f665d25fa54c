#pragma once
// What an object or body part is made of; decides hit effects and sounds.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(MaterialType, None, Meat, Plastic, Wood, Metal, Concrete, Fabric)

}  // namespace Tumblewick
