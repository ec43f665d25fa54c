#pragma once
// The kinds of outfit. Which body parts a piece covers comes from the outfit's pieces; the slot
// says how a body part takes the piece (trousers, a full suit, or armour).
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(ClothesSlot, Armor, Helmet, Trousers, Boots, Full)

}  // namespace Tumblewick
