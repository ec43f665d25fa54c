/*
 * Registers the staff's component; its behaviour stands in the header.
 */
#include "game/weapons/melee/WukongStaffController.h"

namespace Tumblewick {

TW_REGISTER_COMPONENT(WukongStaffController)

}  // namespace Tumblewick
