#pragma once
// The pages of the tutorial screen; each page is remembered in the preference store once shown.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(TutorialType, DropItem, HoldAndUseMiniBar, ShowMenuAction, HumanHoldWeapon, MultilSelect, HumanAutoAttack,
        UseConnectTool, ResizeObject, UsePower, ActiveSyringe, WearClothes, UseYonduArrow)

}  // namespace Tumblewick
