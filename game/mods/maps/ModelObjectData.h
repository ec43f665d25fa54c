#pragma once
// The saved form of one object of a saved map, and of the map itself.
//
// A record keeps which object it is (the name of its ObjectId or PrefabKey value and the name
// of that enumeration), its scene name, its local pose, its body's gravity scale and mass, the
// actions that were on, the texts of its extra parameters and, for objects that keep their
// parts, one record per direct child. Part records carry no id, kind or name and have no
// children of their own.
//
// In a slot file the fields are keys in declaration order; vectors are {"x","y"(,"z")},
// actions their integer values, parameters strings.
#include <string>
#include <vector>
#include "game/core/data/ObjectAction.h"
#include "engine/core/Math.h"
#include "engine/serial/Fields.h"

namespace Tumblewick {

struct ModelObjectData {
    // The name of the identifier value ("Pistol", "Rope"); empty for a part record.
    std::string id;
    // The scene name at saving; empty for a part record.
    std::string objectName;
    // "ObjectId" or "PrefabKey"; empty for a part record.
    std::string objectType;
    // Local position (z is not kept), local Euler angles in degrees, local scale.
    engine::Vec2 pos{0, 0};
    engine::Vec3 rot{0, 0, 0};
    engine::Vec3 scale{0, 0, 0};
    // The object's own body; 1 and 1 when it has none.
    float gravityScale = 1;
    float mass = 1;
    std::vector<ModelObjectData> childObjects;
    std::vector<ObjectAction> listActiveActions;
    std::vector<std::string> paras;

    TW_FIELDS(ModelObjectData, id, objectName, objectType, pos, rot, scale, gravityScale, mass, childObjects,
              listActiveActions, paras)

    bool operator==(const ModelObjectData&) const = default;
};

struct ModelMapData {
    // The top-level records, in registry order.
    std::vector<ModelObjectData> objects;

    TW_FIELDS(ModelMapData, objects)

    bool operator==(const ModelMapData&) const = default;
};

}  // namespace Tumblewick
