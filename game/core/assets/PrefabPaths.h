#pragma once
// Where the object templates that code spawns by key live in the resources. Built once,
// before first use, and never changed.
#include <map>
#include <string>
#include "game/core/data/EnumKey.h"
#include "game/core/data/ObjectId.h"

namespace Tumblewick {

class PrefabPaths {
public:
    // Every PrefabKey and every MapSlot with the resource path of its template.
    static const std::map<EnumKey, std::string>& PrefabPath();
    // The mod editor's base creatures, by the catalogue item they start from.
    static const std::map<ObjectId, std::string>& ModTemplatePath();
};

}  // namespace Tumblewick
