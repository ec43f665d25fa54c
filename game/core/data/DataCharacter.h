#pragma once
// One row of a character's body-part table.
#include "game/core/data/BodyPartType.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

struct DataCharacter {
    BodyPartType bodyType = BodyPartType::Head;
    float mass = 0;
    float health = 0;

    TW_FIELDS(DataCharacter, bodyType, mass, health)
};

}  // namespace Tumblewick
