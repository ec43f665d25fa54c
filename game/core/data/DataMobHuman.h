#pragma once
// A custom human made in the mod editor: the mob record plus one part record per edited part.
#include <vector>
#include "game/core/data/DataMobFile.h"
#include "game/core/data/DataModPart.h"

namespace Tumblewick {

struct DataMobHuman : DataMobFile {
    std::vector<DataModPart> parts;

    TW_FIELDS_DERIVED(DataMobHuman, DataMobFile, parts)
};

}  // namespace Tumblewick
