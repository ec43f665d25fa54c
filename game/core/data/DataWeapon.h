#pragma once
// One catalogue item: one row of the item table.
#include <string>
#include "game/core/data/CategoryId.h"
#include "game/core/data/ObjectId.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

struct DataWeapon {
    ObjectId id = ObjectId::Knife;
    std::string name;
    float mass = 0;
    float damage = 0;
    CategoryId groupType = CategoryId::Living;
    // Picture on the item's catalogue button; an item without one gets no button.
    std::string spriteUIPath;
    // Kept for reference only: templates are found through the object template table.
    std::string prefabPath;
    // Degrees about the view axis given to the item when it is spawned.
    float rotationSpawnZ = 0;
    bool isHideItem = false;
    bool isCanModEditor = false;
    // Item-specific numbers, read by each controller as invariant decimal text. For living
    // items para3 says whether the character is a human ("True"/"False"), para4 names its
    // body material and para5 is the resource path of its body-part table.
    std::string para1, para2, para3, para4, para5;

    TW_FIELDS(DataWeapon, id, name, mass, damage, groupType, spriteUIPath, prefabPath, rotationSpawnZ, isHideItem,
              isCanModEditor, para1, para2, para3, para4, para5)
};

}  // namespace Tumblewick
