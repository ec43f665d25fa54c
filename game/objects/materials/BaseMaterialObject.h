#pragma once
// Building materials that need nothing beyond the common object behaviour but a material and,
// for some, a mass of their own: iron blocks and weights, barrels, wheels, planks, stairs,
// chairs, stone walls, turf. Both are template settings; a fixed mass above 0 replaces the
// item record's mass after the common creation step has put the record's mass on the body.
#include "game/core/data/MaterialType.h"
#include "game/objects/base/BaseObjectController.h"

namespace Tumblewick {

class BaseMaterialObject : public BaseObjectController {
public:
    TW_COMPONENT_DERIVED(BaseMaterialObject, BaseObjectController, fixedMass, materialType)

    // Mass at scale 1 in place of the item record's (0 or less: the record's).
    float fixedMass = 0;
    MaterialType materialType = MaterialType::Concrete;

    void OnCreated() override;
    MaterialType GetMaterialObject() override { return materialType; }

    // The item and the mass at scale 1; the body is left as it is.
    void SetParaObject(ObjectId id, float mass);
};

// Steel plates and beams: metal, nothing more.
class SteelObjectController : public BaseObjectController {
public:
    TW_COMPONENT_NAME(SteelObjectController)
    static void DescribeFields(engine::FieldBuilder<SteelObjectController>& f) {
        f.TypeName("SteelObjectController");
        f.Inherit<BaseObjectController>();
    }
    MaterialType GetMaterialObject() override { return MaterialType::Metal; }
};

}  // namespace Tumblewick
