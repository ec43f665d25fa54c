// The object action menu and its dispatch. Placeholder bodies: the action menu's own work
// replaces this file.
#include "game/ui/gameplay/UIGameplay.h"

namespace Tumblewick {

// Gives the action-menu methods of UIGameplay bodies that keep no state. HideMenuAction switches
// the bar container off when it is bound, and the two queries answer false, so a caller that
// branches on them takes the path for no open menu and no ring layout. The other calls change
// nothing, and the follow routine ends without a step.
void UIGameplay::SetupMenuActionLayout() {}
void UIGameplay::BuildMenuActionBars() {}
void UIGameplay::OrderMenuActionChildren() {}
void UIGameplay::ShowMenuAction(CategoryId) {}
void UIGameplay::StartMenuFollow(engine::Transform*) {}
engine::Routine UIGameplay::MenuFollowRoutine(engine::Ref<engine::Transform>) { co_return; }
void UIGameplay::HideMenuAction() {
    if (rectContainMenuAction) rectContainMenuAction->gameObject()->SetActive(false);
}
void UIGameplay::HideMenuActionAndMenuItem() {}
bool UIGameplay::IsShowingMenuAction() const { return false; }
bool UIGameplay::IsRingLayout() { return false; }
void UIGameplay::OnClickAction(CategoryId, ObjectAction, IObjectActions*) {}
void UIGameplay::OnPressAction(CategoryId, ObjectAction, IObjectActions*) {}
void UIGameplay::OnReleaseAction(CategoryId, ObjectAction, IObjectActions*) {}
void UIGameplay::RefreshTeamMarks(TeamType) {}

}  // namespace Tumblewick
