#pragma once
// Every screen and popup the popup manager can open, one template each.
#include "engine/serial/Enum.h"

namespace Tumblewick {

TW_ENUM(UIType, UIGameplay, UIHome, PopupSettingGameplay, UITutorial, PopupRate, PopupUnlockItem, UISaveLoad,
        UIControllHuman, UIChooseTemplate, UIModEditor, UIScreenMobData)

}  // namespace Tumblewick
