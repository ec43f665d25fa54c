// The mini-action bar of a held object. Placeholder bodies: the mini bar's own work replaces
// this file.
#include "game/ui/gameplay/UIGameplay.h"

namespace Tumblewick {

void UIGameplay::BuildMiniActionBars() {}
void UIGameplay::ShowMenuMiniAction(CategoryId, IObjectActions* actions, IObjectItem*) { objectHolding = actions; }
void UIGameplay::HideMenuMiniAction() { objectHolding = nullptr; }

}  // namespace Tumblewick
