#include "game/ui/controls/PivotScaleEventController.h"

namespace Tumblewick {

void PivotScaleEventController::SetTarget(const std::vector<engine::Ref<engine::GameObject>>& objects) {
    targets = objects;
}

TW_REGISTER_COMPONENT(PivotScaleEventController)

}  // namespace Tumblewick
