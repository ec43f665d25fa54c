#pragma once
// The component of one body part of a ragdoll human. This first form carries the link to its
// human, which the human sets when it is built; the live world finds a selected part's human
// through it. Damage, effects, the part's picture and its object operations come with the
// rest of the ragdoll.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
class GameObject;
}

namespace Tumblewick {

class HumanController;

class BaseBodyPartController : public engine::Component {
public:
    TW_COMPONENT_NAME(BaseBodyPartController)
    static void DescribeFields(engine::FieldBuilder<BaseBodyPartController>& f) { f.TypeName("BaseBodyPartController"); }

    // The owning human; set by the human when it is built.
    engine::Ref<HumanController> humanController;

    // The human's scene object, or null when the part has no human (any more).
    virtual engine::GameObject* GetParentObject();
    // Acid reaches the part at that world point (an acid pool, a syringe). Nothing yet.
    virtual void InjectAcid(engine::Vec3) {}
};

}  // namespace Tumblewick
