#pragma once
// The component of one piece of an outfit (a direct child of the outfit's root object). This
// first form answers which outfit the piece belongs to, which the live world deletes as a
// whole when a piece is deleted. Damage, dressing and the piece's picture come with the rest
// of the clothes.
#include "engine/core/Component.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class GameObject;
}

namespace Tumblewick {

class ClothesPartController : public engine::Component {
public:
    TW_COMPONENT_NAME(ClothesPartController)
    static void DescribeFields(engine::FieldBuilder<ClothesPartController>& f) { f.TypeName("ClothesPartController"); }

    // The outfit's scene object: the piece's parent, or the piece itself when it has none.
    virtual engine::GameObject* GetparentControll();
};

}  // namespace Tumblewick
