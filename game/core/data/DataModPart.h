#pragma once
// The part records of a custom creature made in the mod editor: one collision shape, and one
// body part's picture and shapes. A human record lists one part record per edited part; the
// body part named by (bodyType, isFront) takes it.
#include <cstdint>
#include <vector>
#include "game/core/data/BodyPartType.h"
#include "engine/core/Math.h"
#include "engine/serial/Enum.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

TW_ENUM(ColliderShape, Box, Circle, Capsule)

// One collision shape: box and capsule take offset (para1, para2) and size (para3, para4);
// a circle takes offset (para1, para2) and radius para3. colorCollider is the editor's.
struct DataColliderSave {
    ColliderShape type = ColliderShape::Box;
    engine::Color colorCollider{1, 1, 1, 1};
    float para1 = 0, para2 = 0, para3 = 0, para4 = 0, para5 = 0;

    TW_FIELDS(DataColliderSave, type, colorCollider, para1, para2, para3, para4, para5)
};

struct DataModPart {
    BodyPartType bodyType = BodyPartType::Head;
    bool isFront = false;
    // The picture is shown at 100 / scaleTexture pixels per unit.
    float scaleTexture = 1;
    // PNG picture of the part.
    std::vector<uint8_t> textureData;
    engine::Vec2 pivotSprite{0.5f, 0.5f};
    std::vector<DataColliderSave> colliders;

    TW_FIELDS(DataModPart, bodyType, isFront, scaleTexture, textureData, pivotSprite, colliders)
};

}  // namespace Tumblewick
