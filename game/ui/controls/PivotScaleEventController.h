#pragma once
// The pivot and scale handles of the size panel. This first form only keeps the objects the
// panel hands over when it opens; the handles themselves come with the on-screen controls.
#include <vector>
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/ComponentRegistry.h"

namespace Tumblewick {

class PivotScaleEventController : public engine::Component {
public:
    TW_COMPONENT(PivotScaleEventController)

    // The objects the handles resize (a copy of the selection at the moment the panel opened).
    std::vector<engine::Ref<engine::GameObject>> targets;

    void SetTarget(const std::vector<engine::Ref<engine::GameObject>>& objects);
};

}  // namespace Tumblewick
