/*
 * Registers the sabre's component; its behaviour stands in the header.
 */
#include "game/weapons/melee/LightSaberController.h"

namespace Tumblewick {

TW_REGISTER_COMPONENT(LightSaberController)

}  // namespace Tumblewick
