#pragma once
// Names one kind of body part of a character (front and back limbs share a kind).
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(BodyPartType, Head, UpperBody, MiddleBody, LowerBody, Arm, Hand, UpperLeg, LowerLeg, Foot)

}  // namespace Tumblewick
