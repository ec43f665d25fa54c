#pragma once
// How damage reached something: a touch (blade, saw, spikes), a bullet or a blast.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(DamageType, Trigger, Bullet, Explosion)

}  // namespace Tumblewick
