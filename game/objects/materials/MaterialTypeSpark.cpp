/*
 * Registers the tag component; the class itself needs no code.
 */
#include "game/objects/materials/MaterialTypeSpark.h"

namespace Tumblewick {

TW_REGISTER_COMPONENT(MaterialTypeSpark)

}  // namespace Tumblewick
