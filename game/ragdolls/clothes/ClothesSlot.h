#pragma once
// The kinds of outfit (Armor, Helmet, Trousers, Boots, Full). The enumeration lives with the
// game data, beside the other catalogue enumerations the body parts read.
#include "game/core/data/ClothesSlot.h"
