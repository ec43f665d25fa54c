#pragma once
// The few sprites code picks by key: the team flags and the gold icon. Each key names a
// single sprite (empty sprite name) or a sprite of a sheet (by name). Built once, before
// first use, and never changed.
//
// A namespace rather than a class: C++ does not let a class hold a member named after itself.
#include <map>
#include <string>
#include <utility>
#include "game/core/data/EnumKey.h"

namespace Tumblewick::SpritePaths {

// Key (CurrencyType or TeamType value) -> (sprite or sheet path, sprite name).
const std::map<EnumKey, std::pair<std::string, std::string>>& SpritePaths();

}  // namespace Tumblewick::SpritePaths
