#include "game/ui/gameplay/UIGameplay.h"

namespace Tumblewick {

void UIGameplay::ShowPanelGravity() {}
void UIGameplay::HidePanelGravity() {}
void UIGameplay::ShowPanelRangeAttack() {}
void UIGameplay::HidePanelRangeAttack() {}
void UIGameplay::ShowPanelResize() {}
void UIGameplay::HidePanelResize() {}
void UIGameplay::ShowPanelTeam() {}
void UIGameplay::HidePanelTeam() {}
void UIGameplay::ShowPanelChangeLevelLiquid(float) {}
void UIGameplay::HidePanelChangeLevelLiquid() {}
void UIGameplay::HideAllMenuControll() {}
void UIGameplay::HideSettingPanels() {}
void UIGameplay::SetTeamOfSelected(TeamType) {}
void UIGameplay::OnGravityChanged(float) {}
void UIGameplay::OnRangeAttackChanged(float) {}
void UIGameplay::OnLevelLiquidChanged(float) {}
void UIGameplay::FindPanels() {}

}  // namespace Tumblewick
