#pragma once
// The per-object actions of the action menu (the keys of every object's action-state table)
// and the kind of button an action has.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(ObjectAction, Active, AutoAttack, AutoAim, Freeze, ChangeGravity, Record, CameraFollow, Resize, Clean, SetTeam,
        Flip, Walk, Sit, Crawl, CleanAnim, QuickHoldWeapon, Controll)

TW_ENUM(ActionKind, None, Tool, Anim)

}  // namespace Tumblewick
