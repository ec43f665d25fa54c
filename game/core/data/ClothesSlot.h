#pragma once
// Where an outfit sits on a human: the clothes slot of its catalogue row.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(ClothesSlot, Armor, Helmet, Trousers, Boots, Full)

}  // namespace Tumblewick
