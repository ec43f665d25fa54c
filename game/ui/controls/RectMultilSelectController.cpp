#include "game/ui/controls/RectMultilSelectController.h"

namespace Tumblewick {

void RectMultilSelectController::OnEnabled() {
    isIgnoreTrigger = false;
    totalObjectSelected = 0;
}

void RectMultilSelectController::OnDisabled() { totalObjectSelected = 0; }

TW_REGISTER_COMPONENT(RectMultilSelectController)

}  // namespace Tumblewick
