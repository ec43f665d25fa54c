#pragma once
// One custom creature made in the mod editor (a mob file). The game data manager keeps the
// player's records; the event hub passes them to the screens that list them. Records are
// shared: screens key their buttons by the record itself.
#include <cstdint>
#include <string>
#include <vector>
#include "game/core/data/CategoryId.h"
#include "game/core/data/ObjectId.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

struct DataMobFile {
    ObjectId idItem = ObjectId::None;
    std::string itemName;
    // PNG picture of the creature's catalogue icon.
    std::vector<uint8_t> iconData;
    CategoryId category = CategoryId::Living;
    bool isCanBurn = false;
    bool isUsing = false;
    bool isReplacedIcon = false;

    virtual ~DataMobFile() = default;

    TW_FIELDS(DataMobFile, idItem, itemName, iconData, category, isCanBurn, isUsing, isReplacedIcon)
};

}  // namespace Tumblewick
